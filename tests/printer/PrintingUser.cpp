/*
 * Creates a throwaway printing user: a home under a temporary folder, a one-line passwd-format
 * user list, and ownership of the home by that user's ids. The constructor makes the folders and
 * the list, then hands the home over. setOutputValue writes through the Registry with
 * XDG_CONFIG_HOME pointed into the home, then hands the home over again, because new files belong
 * to whoever runs the test. backendEnvironment points the backend at the list through
 * ZORVELANTA_PRINTER_PASSWD.
 */
#include "PrintingUser.h"

#include "daemon/SpoolConfiguration.h"
#include "platform/Registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace zv::test {

namespace {

// The first id from `from` that neither the user nor the group database has.
uid_t freeId(uid_t from)
{
    // Searches upward from `from`; both databases are checked because the same id also serves as
    // the group id.
    for (uid_t id = from;; ++id) {
        if (!getpwuid(id) && !getgrgid(id))
            return id;
    }
}

} // namespace

// As root, the user gets the first id from 61000 that is free in both databases, with a group id
// equal to it. Otherwise it reuses the effective ids of the process. m_gid can read m_uid because
// m_uid is declared first.
PrintingUser::PrintingUser()
    : m_uid(geteuid() == 0 ? freeId(61000) : geteuid())
    , m_gid(geteuid() == 0 ? m_uid : getegid())
{
    // The user (and, for the print service, its filters) must reach the home.
    QFile::setPermissions(root(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                              | QFileDevice::ExeOther);
    QDir().mkpath(home());
    QDir().mkpath(outside());
    QFile list(userList());
    list.open(QIODevice::WriteOnly);
    // Fields in passwd order: name, password placeholder, uid, gid, comment, home, shell.
    list.write(QStringLiteral("%1:x:%2:%3:Usuario de teste:%4:/bin/sh\n")
                   .arg(name())
                   .arg(m_uid)
                   .arg(m_gid)
                   .arg(home())
                   .toUtf8());
    list.close();
    ownHome();
}

QString PrintingUser::home() const
{
    return root() + QStringLiteral("/home/") + name();
}
QString PrintingUser::userList() const
{
    return root() + QStringLiteral("/passwd");
}
QString PrintingUser::outside() const
{
    return root() + QStringLiteral("/fora");
}
QString PrintingUser::spool() const
{
    return home() + QStringLiteral("/.local/share/ZorvelantaPrinter/Spool");
}

void PrintingUser::setOutputValue(const QString& value) const
{
    // The previous value is restored afterwards, so only this write goes into the user's
    // configuration.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", (home() + QStringLiteral("/.config")).toLocal8Bit());
    platform::Registry::write(daemon::SpoolConfiguration::kOutputFileKey, value, QStringLiteral("REG_SZ"));
    qputenv("XDG_CONFIG_HOME", saved);
    ownHome();
}

void PrintingUser::ownHome() const
{
    const auto own = [this](const QString& path) {
        // lchown changes a symbolic link itself, not its target. A failure is reported only when
        // running as root.
        if (lchown(QFile::encodeName(path).constData(), m_uid, m_gid) != 0 && geteuid() == 0)
            qWarning("lchown %s failed", qPrintable(path));
    };
    own(home());
    QDirIterator it(home(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        own(it.next());
}

QProcessEnvironment PrintingUser::backendEnvironment() const
{
    // Built from empty rather than from the test's own environment, so only these three variables
    // reach the backend.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("ZORVELANTA_PRINTER_PASSWD"), userList());
    env.insert(QStringLiteral("DEVICE_URI"), QStringLiteral("zorvelanta:/"));
    return env;
}

QStringList filesIn(const QString& folder)
{
    // Sorted by name so tests can compare the lists directly.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace zv::test
