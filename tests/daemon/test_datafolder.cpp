/*
 * Checks how the daemon's start-up routine, Form_Load, handles an application-data folder it
 * cannot write, and that the folders and settings files it leaves behind are owner-only. The first
 * test runs Form_Load inside a PlainUser scope with the folder's write bit removed. It then checks
 * that the global core::bEncerrar stays false, that exactly one dialog names the folder, and that
 * ERRO.LOG records the procedure with code 70. The second test runs Form_Load twice under a zero
 * umask and reads back the resulting modes.
 */
#include "core/Globals.h"
#include "daemon/frmMainDaemon.h"
#include "platform/DialogService.h"
#include "support/PlainUser.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zv;

// The daemon's own folders at start-up: one it cannot write is named, and
// the data folder is the user's alone.

namespace {

// Masking with 07777 keeps the setuid, setgid and sticky bits along with rwx. If stat fails, st
// stays zero-initialised and the result is 0, so a missing path fails any mode comparison.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(DataFolder, OneThatCannotBeWrittenIsNamedAndTheDaemonGoesOn)
{
    test::TempHome home;
    const QString root = home.appData() + QStringLiteral("/ZorvelantaPrinter");
    QDir().mkpath(root + QStringLiteral("/report"));
    platform::ScriptedDialogs dialogs;
    daemon::frmMainDaemon form;
    {
        test::PlainUser user(home.path());
        // Owner read and execute only: the folder can still be listed and entered, but nothing can
        // be created in it, so the daemon's first write there fails.
        QFile::setPermissions(home.appData(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        form.Form_Load();
    }
    // Owner write goes back before the checks run, so the temporary tree is left as it was made.
    QFile::setPermissions(home.appData(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // If bEncerrar were true, the daemon would have treated the write failure as another running
    // instance.
    EXPECT_FALSE(core::bEncerrar) << "taken for another instance";
    const QStringList named = dialogs.texts().filter(QStringLiteral("Não é possível gravar na pasta\n") + home.appData()
                                                     + QLatin1Char('\n'));
    EXPECT_EQ(named.size(), 1) << qPrintable(dialogs.texts().join("\n----\n"));
    const QByteArray log = test::readAll(root + QStringLiteral("/report/ERRO.LOG"));
    EXPECT_TRUE(log.contains("Form_Load")) << log.constData();
    // This looks for a log line whose last field is 70, ended by CR LF rather than a bare LF.
    EXPECT_TRUE(log.contains("|70\r\n")) << log.constData();
}

TEST(DataFolder, IsTheUsersAloneAfterEveryStart)
{
    test::TempHome home;
    const QString root = home.appData() + QStringLiteral("/ZorvelantaPrinter");
    // With umask 0, nothing is masked off, so any mode tighter than the default can only come from
    // the daemon itself. The previous mask is put back after the loop.
    const mode_t previousMask = ::umask(0);
    // The first pass starts from a fresh home. The second pass first widens the existing root to
    // 0755, so the daemon must tighten a folder that already exists, not only create a new one
    // with mode 0700.
    for (const bool existing : {false, true}) {
        if (existing)
            ::chmod(QFile::encodeName(root).constData(), 0755); // made by an earlier version
        platform::ScriptedDialogs dialogs;
        daemon::frmMainDaemon form;
        form.Form_Load();
        EXPECT_EQ(modeOf(root), 0700u) << existing;
        EXPECT_EQ(modeOf(home.config() + QStringLiteral("/Zorvelanta Printer/Zorvelanta Printer.conf")), 0600u);
        EXPECT_EQ(modeOf(home.config() + QStringLiteral("/ZorvelantaPrinter/registry.conf")), 0600u);
    }
    ::umask(previousMask);
}
