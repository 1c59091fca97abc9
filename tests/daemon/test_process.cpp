/*
 * Runs the built daemon as a child process under Qt's offscreen platform, inside a temporary home,
 * with a shell script named ZvP installed beside it that logs every call it receives. Each test
 * first waits for the daemon to write CloseNow=0 to its INI config (and, where needed, to create
 * Spool), and only then acts. The first test drops three jobs into Spool, waits for three ZvP
 * calls, and stops the daemon by writing CloseNow=1. The second starts a second copy and expects
 * it to exit on its own. The third checks file modes and a job name that is not valid UTF-8.
 */
#include "support/TempHome.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The daemon started as its own process, offscreen, with a stand-in capture
// program beside it: what the printer and the sibling programs see.

namespace {

using zv::test::waitFor;

// Copies the binary named by the ZUVA_PATH macro into the folder as ZuVA and writes ZvP next to
// it. ZvP appends "<argument count>|<first argument>" to calls.log in its own folder, so a call
// with one path logs "1|/that/path". Returns the daemon's path.
QString installDaemon(const QString& folder)
{
    QDir().mkpath(folder);
    const QString daemon = folder + QStringLiteral("/ZuVA");
    QFile::copy(QStringLiteral(ZUVA_PATH), daemon);
    QFile zvp(folder + QStringLiteral("/ZvP"));
    zvp.open(QIODevice::WriteOnly);
    zvp.write("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"$(dirname \"$0\")/calls.log\"\n");
    zvp.close();
    // Only the owner execute bit is added, which is enough because the daemon runs as the same
    // user.
    zvp.setPermissions(zvp.permissions() | QFileDevice::ExeOwner);
    return daemon;
}

// Returns an empty list while calls.log does not yet exist. Empty lines are skipped, so the
// trailing newline does not count as a call.
QStringList lines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Returns an empty string while the file or the key is absent, so the polls below simply keep
// waiting.
QString closeNow(const QString& conf)
{
    QSettings s(conf, QSettings::IniFormat);
    return s.value(QStringLiteral("Config/CloseNow")).toString();
}

} // namespace

TEST(DaemonProcess, HandsSpooledJobsToZvPEveryTwoSecondsAndEndsOnCloseNow)
{
    zv::test::TempHome home;
    const QString program = installDaemon(home.path() + QStringLiteral("/bin"));
    const QString spool = home.appData() + QStringLiteral("/ZorvelantaPrinter/Spool");
    const QString conf = home.config() + QStringLiteral("/Zorvelanta Printer/Zorvelanta Printer.conf");

    QProcess daemon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    daemon.setProcessEnvironment(env);
    daemon.start(program, {});
    ASSERT_TRUE(daemon.waitForStarted());
    // CloseNow=0 together with an existing Spool marks the daemon as past its start-up; jobs are
    // written only after this point.
    ASSERT_TRUE(waitFor([&] { return closeNow(conf) == QLatin1String("0") && QDir(spool).exists(); }, 5000));

    for (const char* name : {"file001.pdf", "file002.pdf", "file003.pdf"}) {
        QFile job(spool + QLatin1Char('/') + QLatin1String(name));
        job.open(QIODevice::WriteOnly);
        job.write("%PDF-1.4");
        job.close();
        // Each job's modification time is set ten seconds in the past before the wait starts.
        job.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime);
    }
    const QString log = home.path() + QStringLiteral("/bin/calls.log");
    // The ten-second limit spans several of the daemon's two-second cycles.
    ASSERT_TRUE(waitFor([&] { return lines(log).size() == 3; }, 10000)) << lines(log).join('\n').toStdString();
    for (const QString& call : lines(log)) {
        // Every call must pass exactly one argument: a path inside Spool/Proc whose file name
        // starts with "f" and ends in "1.pdf".
        EXPECT_TRUE(call.startsWith(QStringLiteral("1|") + spool + QStringLiteral("/Proc/f"))) << qPrintable(call);
        EXPECT_TRUE(call.endsWith(QStringLiteral("1.pdf"))) << qPrintable(call);
    }
    // QDir::Files lists files only, so the Proc subfolder does not count and Spool must hold no
    // jobs.
    EXPECT_TRUE(QDir(spool).entryList(QDir::Files).isEmpty());

    // Writing CloseNow=1 into the same INI file is the stop request. The daemon must then exit
    // normally, with code 0, within four seconds.
    QSettings(conf, QSettings::IniFormat).setValue(QStringLiteral("Config/CloseNow"), QStringLiteral("1"));
    EXPECT_TRUE(daemon.waitForFinished(4000));
    EXPECT_EQ(daemon.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(daemon.exitCode(), 0);
}

TEST(DaemonProcess, SecondCopyEndsByItselfWhileCloseNowReadsZero)
{
    zv::test::TempHome home;
    const QString program = installDaemon(home.path() + QStringLiteral("/bin"));
    const QString conf = home.config() + QStringLiteral("/Zorvelanta Printer/Zorvelanta Printer.conf");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first, second;
    first.setProcessEnvironment(env);
    second.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return closeNow(conf) == QLatin1String("0"); }, 5000));
    second.start(program, {});
    // The second copy must end by itself, while CloseNow is still "0" and the first copy keeps
    // running.
    EXPECT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(closeNow(conf), QStringLiteral("0"));
    EXPECT_EQ(first.state(), QProcess::Running);
    // The first copy was never asked to stop through CloseNow, so it is killed.
    first.kill();
    first.waitForFinished();
}

TEST(DaemonProcess, KeepsTheSessionFilesPrivateAndTakesAJobWhoseNameIsNotText)
{
    zv::test::TempHome home;
    const QString program = installDaemon(home.path() + QStringLiteral("/bin"));
    const QString root = home.appData() + QStringLiteral("/ZorvelantaPrinter");
    const QString conf = home.config() + QStringLiteral("/Zorvelanta Printer/Zorvelanta Printer.conf");
    const QString registry = home.config() + QStringLiteral("/ZorvelantaPrinter/registry.conf");
    const auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };

    QProcess daemon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    daemon.setProcessEnvironment(env);
    // The most open umask there is: the daemon does not rely on it.
    const mode_t previousMask = ::umask(0);
    // The child inherits the mask at start, so the mask is restored right after launch; umask is
    // process-wide and would otherwise affect the files this test creates later.
    daemon.start(program, {});
    ::umask(previousMask);
    ASSERT_TRUE(daemon.waitForStarted());
    ASSERT_TRUE(waitFor(
        [&] { return closeNow(conf) == QLatin1String("0") && QDir(root + QStringLiteral("/Spool")).exists(); }, 5000));
    // registry.conf can appear after CloseNow does, so it gets a wait of its own.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(registry); }, 5000));
    for (const QString& file : {conf, registry})
        EXPECT_EQ(mode(file), 0600u) << qPrintable(file);
    for (const QString& folder : {QFileInfo(conf).absolutePath(), QFileInfo(registry).absolutePath(), root})
        EXPECT_EQ(mode(folder), 0700u) << qPrintable(folder);

    // "relatório.pdf" as a Windows-1252 program writes it.
    const QByteArray job = QFile::encodeName(root) + "/Spool/relat\xf3rio.pdf";
    // POSIX open takes the name's bytes exactly as given, so the file ends up with a lone byte
    // that is not valid UTF-8. A QString path would not produce that name.
    const int fd = ::open(job.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "%PDF-1.4", 8), 8);
    ::close(fd);
    const QString log = home.path() + QStringLiteral("/bin/calls.log");
    EXPECT_TRUE(waitFor([&] { return lines(log).size() == 1; }, 8000));
    // access fails once the job is gone from Spool under its raw byte name.
    EXPECT_NE(::access(job.constData(), F_OK), 0);

    daemon.kill();
    daemon.waitForFinished();
}
