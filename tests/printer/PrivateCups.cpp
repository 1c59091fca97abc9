/*
 * Runs a private cupsd for printer tests, rooted in a temporary folder that this object owns. The
 * constructor opens that folder to the service's unprivileged user, copies the system's filters
 * with the printer's backend added, and writes both configuration files. start then launches cupsd
 * in the foreground on those files and polls lpstat until the scheduler answers. Every client call
 * goes through run, whose environment points CUPS_SERVER at the private socket, so waitUntilIdle
 * and the tests never reach the machine's own service. The destructor stops the daemon, first with
 * terminate and then by force.
 */
#include "PrivateCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace zv::test {

namespace {

// ServerBin of the installed service, copied whole under the private folder so that the printer's
// backend can sit beside the system's filters.
const QString kSystemServerBin = QStringLiteral("/usr/lib/cups");
// start checks that this binary exists before launching it, so a machine without it gives a reason
// to skip rather than a process error.
const QString kDaemon = QStringLiteral("/usr/sbin/cupsd");

// Replaces the file's contents with the text encoded as UTF-8; both configuration files are
// written this way.
void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}

// Mode 0755: the owner has full access, and group and others may list and enter the folder but not
// write to it.
QFileDevice::Permissions openFolder()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
}

} // namespace

PrivateCups::PrivateCups(const QString& backend, const QStringList& environment)
{
    // Filters run as the service's unprivileged user and must reach the folder.
    QFile::setPermissions(m_dir.path(), openFolder());
    writeConfiguration(backend, environment);
}

// Sends a terminate and allows ten seconds before a kill. The last wait reaps the process, so
// cupsd has exited before the members, and with them the temporary folder, are destroyed.
PrivateCups::~PrivateCups()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(10000)) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }
}

void PrivateCups::writeConfiguration(const QString& backend, const QStringList& environment)
{
    // Makes every folder the configuration names; spool/tmp also creates spool, the RequestRoot.
    for (const char* folder : {"etc", "spool/tmp", "cache", "state", "log"})
        QDir().mkpath(path(QLatin1String(folder)));
    // A copy of the filters and backends, since the service finds both in
    // one folder; the printer's backend joins them, root's alone (0700).
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), kSystemServerBin, path(QStringLiteral("lib"))});
    const QString installed = path(QStringLiteral("lib/backend/zorvelanta"));
    QFile::copy(backend, installed);
    // The printer's backend gets 0700, owner only, like the root-only backends beside it.
    QFile::setPermissions(installed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Every path the daemon writes lies under the temporary folder, and filters run as lp.
    QString files
        = QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                         "StateDir %1/state\nServerBin %1/lib\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                         "PageLog %1/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n")
              .arg(m_dir.path());
    // Each NAME=value becomes a SetEnv line with every '=' replaced by a space, so A=b turns into
    // "SetEnv A b". A value that itself contains '=' loses those characters as well.
    for (const QString& variable : environment)
        files += QStringLiteral("SetEnv %1\n").arg(QString(variable).replace(QLatin1Char('='), QLatin1Char(' ')));
    writeText(path(QStringLiteral("etc/cups-files.conf")), files);
    // Listens only on the socket file cups.sock, with no browsing, no web interface and no
    // authentication, and allows every operation to everyone.
    writeText(path(QStringLiteral("etc/cupsd.conf")),
              QStringLiteral("LogLevel debug\nListen %1\nBrowsing No\nBrowseLocalProtocols none\n"
                             "WebInterface No\nDefaultAuthType None\nMaxJobs 0\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                             "</Policy>\n")
                  .arg(path(QStringLiteral("cups.sock"))));
}

bool PrivateCups::start(QString* why)
{
    if (!QFile::exists(kDaemon)) {
        *why = QStringLiteral("cupsd is not installed (package cups-daemon)");
        return false;
    }
    // Merged channels let readAll return cupsd's stdout and stderr together when a failure needs a
    // reason.
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so this QProcess owns it and can stop it; -c and -s name
    // the two files written by writeConfiguration.
    m_daemon.start(kDaemon,
                   {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("etc/cupsd.conf")),
                    QStringLiteral("-s"), path(QStringLiteral("etc/cups-files.conf"))});
    if (!m_daemon.waitForStarted(5000)) {
        *why = QStringLiteral("cupsd did not start: ") + m_daemon.errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    // Polls every 100 ms for up to 15 s. lpstat -r runs through run, so it reaches the private
    // socket in the C locale, and its English answer can be compared exactly.
    while (timer.elapsed() < 15000) {
        QString answer;
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &answer) == 0
            && answer.trimmed() == QLatin1String("scheduler is running"))
            return true;
        // A daemon that has exited will never answer, so the loop stops early and its output is
        // reported.
        if (m_daemon.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    *why = QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(m_daemon.readAll()) + errorLog();
    return false;
}

QProcessEnvironment PrivateCups::clientEnvironment() const
{
    // Starts from the caller's environment so PATH still finds the client programs. A path in
    // CUPS_SERVER makes the CUPS clients talk over that socket.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), path(QStringLiteral("cups.sock")));
    // LC_ALL=C fixes the language of client output, which callers compare as text.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return env;
}

int PrivateCups::run(const QString& program, const QStringList& arguments, QString* output) const
{
    QProcess client;
    client.setProcessEnvironment(clientEnvironment());
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(program, arguments);
    // A client still running after 60 s is killed and reaped and counts as -1; output is left
    // untouched in that case.
    if (!client.waitForFinished(60000)) {
        client.kill();
        client.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(client.readAll());
    // A crash also gives -1, so 0 means only a normal exit with status zero.
    return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
}

bool PrivateCups::waitUntilIdle(int ms) const
{
    QElapsedTimer timer;
    timer.start();
    // Every 200 ms, lists the jobs not yet completed on every queue; idle means lpstat succeeded
    // and printed nothing. A failing lpstat keeps the loop waiting, and after ms milliseconds the
    // answer is false.
    while (timer.elapsed() < ms) {
        QString jobs;
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o")},
                &jobs)
                == 0
            && jobs.trimmed().isEmpty())
            return true;
        QThread::msleep(200);
    }
    return false;
}

QString PrivateCups::errorLog() const
{
    // Empty when the log cannot be opened, for example before cupsd has written it.
    QFile f(path(QStringLiteral("log/error_log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace zv::test
