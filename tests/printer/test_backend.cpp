/*
 * Tests the printer backend started directly through runBackend or runBackendOnFile, for a
 * PrintingUser whose home, spool and user list live inside a TempHome. The first test runs a table
 * of cases down the success path and checks each job's content, owner, mode 0600 and that no
 * '.zorvelanta' leftover remains. The second runs a table of refusals and checks exit code 1, the
 * ERROR prefix, the reason and that nothing appeared. Two more tests cover a job given as a file
 * in an owner-only folder, and a full disk; the full-disk test runs only as root, inside its own
 * mount namespace.
 */
#include "BackendProcess.h"
#include "PrintingUser.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// The backend started directly, as the print service starts it, for a user
// of the test's own: where each job lands, under which name, owned by whom,
// and what is refused without leaving anything behind.

using zv::test::BackendResult;
using zv::test::filesIn;
using zv::test::PrintingUser;
using zv::test::runBackend;

namespace {

// A minimal document that begins with the PDF signature; the refusal cases use bodies that do not.
const QByteArray kPdf = "%PDF-1.4\n% job\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";

// Creates an empty file, making its parent folders first; an existing file is truncated.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// Nothing of the job anywhere the backend could have put it: no job and no
// hidden partial file.
void expectNothingWritten(const PrintingUser& user, const QStringList& before)
{
    // The spool must list exactly what it held before the run, nothing may be listed in the
    // spool's parent, and the outside folder, the target of the escaping cases, must stay empty.
    EXPECT_EQ(filesIn(user.spool()), before);
    EXPECT_TRUE(filesIn(QFileInfo(user.spool()).path()).isEmpty())
        << qPrintable(filesIn(QFileInfo(user.spool()).path()).join(' '));
    EXPECT_TRUE(filesIn(user.outside()).isEmpty());
}

} // namespace

TEST(PrinterBackend, WritesEachJobAsTheUserUnderTheFirstFreeName)
{
    // Each case names itself, prepares the home before the run, and gives the path, relative to
    // the home, where the job must land.
    struct Case {
        const char* what;
        std::function<void(const PrintingUser&)> prepare;
        QString expected; // relative to the home
    };
    const Case cases[] = {
        {"no output value yet: the default spool folder, made on the way", [](const PrintingUser&) {},
         QStringLiteral(".local/share/ZorvelantaPrinter/Spool/file001.pdf")},
        {"a gap in the numbers is filled first",
         [](const PrintingUser& u) {
             // file001 and file003 exist, so the first free number is 2, even though a higher
             // number is already taken.
             touch(u.spool() + QStringLiteral("/file001.pdf"));
             touch(u.spool() + QStringLiteral("/file003.pdf"));
             u.ownHome();
         },
         QStringLiteral(".local/share/ZorvelantaPrinter/Spool/file002.pdf")},
        {"past 999 the number takes more digits",
         [](const PrintingUser& u) {
             // All numbers from 001 to 999 are taken. Three-digit padding is only a minimum, so
             // the next number, 1000, is written in full.
             for (int n = 1; n <= 999; ++n)
                 touch(u.spool() + QStringLiteral("/file%1.pdf").arg(n, 3, 10, QLatin1Char('0')));
             u.ownHome();
         },
         QStringLiteral(".local/share/ZorvelantaPrinter/Spool/file1000.pdf")},
        {"the output value the daemon stored names folder and pattern",
         [](const PrintingUser& u) { u.setOutputValue(u.home() + QStringLiteral("/Impressos/doc%02d.pdf")); },
         QStringLiteral("Impressos/doc01.pdf")},
        {"a name taken by a dangling link is skipped, the link is left alone",
         [](const PrintingUser& u) {
             QDir().mkpath(u.spool());
             // The link points to a file that does not exist, yet file001.pdf still counts as
             // taken, so the job goes to file002. The outside check below confirms that the link's
             // target was never created.
             QFile::link(u.outside() + QStringLiteral("/alvo.pdf"), u.spool() + QStringLiteral("/file001.pdf"));
             u.ownHome();
         },
         QStringLiteral(".local/share/ZorvelantaPrinter/Spool/file002.pdf")},
    };
    // Each case gets a fresh TempHome and PrintingUser, so nothing carries over from one case to
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zv::test::TempHome home;
        PrintingUser user;
        ASSERT_TRUE(user.valid());
        c.prepare(user);

        // The title is the user's to choose; it never becomes part of a path.
        const BackendResult result
            = runBackend(user.backendEnvironment(), user.name(), kPdf, QStringLiteral("../../../fora/titulo.pdf"));
        EXPECT_EQ(result.exitCode, 0) << qPrintable(result.log);
        // The first case, for example, resolves to
        // <home>/.local/share/ZorvelantaPrinter/Spool/file001.pdf.
        const QString job = user.home() + QLatin1Char('/') + c.expected;
        EXPECT_EQ(zv::test::readAll(job), kPdf) << qPrintable(result.log);
        struct stat info {};
        // lstat rather than stat, so a symbolic link at the job's name fails the uid and mode
        // checks instead of reporting on its target.
        ASSERT_EQ(lstat(QFile::encodeName(job).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, user.uid());
        // Masks off the file type and keeps the mode bits, which must be exactly 0600: read and
        // write for the owner only.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        // The backend reports success with an INFO: line in its log.
        EXPECT_TRUE(result.log.contains(QStringLiteral("INFO:"))) << qPrintable(result.log);
        EXPECT_TRUE(filesIn(user.outside()).isEmpty());
        // The parent of the job's folder must hold no leftover name containing '.zorvelanta'.
        EXPECT_TRUE(
            filesIn(QFileInfo(job).path() + QStringLiteral("/..")).filter(QStringLiteral(".zorvelanta")).isEmpty());
    }
}

TEST(PrinterBackend, RefusesAJobItCannotWriteSafelyAndLeavesNothing)
{
    // An empty userName means the test's own user; reason is a fragment that the log line must
    // contain.
    struct Case {
        const char* what;
        QString userName; // empty: the test's user
        QByteArray job;
        std::function<void(const PrintingUser&)> prepare;
        QString reason; // part of the line in the error log
    };
    const auto none = [](const PrintingUser&) {};
    const Case cases[] = {
        {"a user nobody knows", QStringLiteral("ninguem"), kPdf, none, QStringLiteral("\"ninguem\" não existe")},
        {"a user list others may write",
         {},
         kPdf,
         [](const PrintingUser& u) {
             // Adds write permission for others to the user list, which must make the backend
             // refuse the job.
             QFile::setPermissions(u.userList(), QFile::permissions(u.userList()) | QFileDevice::WriteOther);
         },
         QStringLiteral("lista de usuários")},
        {"an entry of the user list for user id 0", QStringLiteral("raiz"), kPdf,
         [](const PrintingUser& u) {
             QFile list(u.userList());
             list.open(QIODevice::Append);
             // Appends an entry named raiz with user id 0; the expected reason shows it is
             // rejected as a user who does not exist.
             list.write(QStringLiteral("raiz:x:0:0::%1:/bin/sh\n").arg(u.home()).toUtf8());
         },
         QStringLiteral("\"raiz\" não existe")},
        {"a job that is no PDF", {}, "hello, printer\n", none, QStringLiteral("não chegou em PDF")},
        {"an empty job", {}, "", none, QStringLiteral("não chegou em PDF")},
        {"a spool folder that is a link out of the home",
         {},
         kPdf,
         [](const PrintingUser& u) {
             // Creates the spool's parent but places a link to the outside folder at the spool's
             // own name.
             QDir().mkpath(QFileInfo(u.spool()).path());
             QFile::link(u.outside(), u.spool());
             u.ownHome();
         },
         QStringLiteral("fora da pasta pessoal")},
        {"an output value out of the home",
         {},
         kPdf,
         [](const PrintingUser& u) { u.setOutputValue(u.outside() + QStringLiteral("/file%03d.pdf")); },
         QStringLiteral("fora da pasta pessoal")},
        {"an output value that climbs out of the home",
         {},
         kPdf,
         [](const PrintingUser& u) { u.setOutputValue(u.home() + QStringLiteral("/../../fora/file%03d.pdf")); },
         QStringLiteral("fora da pasta pessoal")},
        {"an output value with no number in its name",
         {},
         kPdf,
         [](const PrintingUser& u) { u.setOutputValue(u.spool() + QStringLiteral("/saida.pdf")); },
         QStringLiteral("modelo de nome")},
        {"a spool folder the user may not write",
         {},
         kPdf,
         [](const PrintingUser& u) {
             // Both the spool and its parent become 0500, read and enter only, so neither can take
             // a new file or a temporary one.
             QDir().mkpath(u.spool());
             u.ownHome();
             const QString data = QFileInfo(u.spool()).path();
             for (const QString& folder : {u.spool(), data})
                 QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         QStringLiteral("não pode ser gravada")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zv::test::TempHome home;
        PrintingUser user;
        ASSERT_TRUE(user.valid());
        c.prepare(user);
        // The spool's listing before the run. A refusal must leave it unchanged, including any
        // files the case added.
        const QStringList before = filesIn(user.spool());

        const BackendResult result
            = runBackend(user.backendEnvironment(), c.userName.isEmpty() ? user.name() : c.userName, c.job);
        EXPECT_EQ(result.exitCode, 1) << qPrintable(result.log);
        // The log must start with the ERROR line, so no other output may come before it.
        EXPECT_TRUE(result.log.startsWith(QStringLiteral("ERROR: Zorvelanta Printer: ")));
        EXPECT_TRUE(result.log.contains(c.reason)) << qPrintable(result.log);
        expectNothingWritten(user, before);
        // Gives the spool's parent back mode 0700 after each case, undoing the read-only case's
        // 0500.
        QFile::setPermissions(QFileInfo(user.spool()).path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(PrinterBackend, ReadsTheServicesOwnCopyOfAJobBeforeBecomingTheUser)
{
    zv::test::TempHome home;
    PrintingUser user;
    ASSERT_TRUE(user.valid());
    // The print service keeps its copies where only it may read.
    const QString privateFolder = user.root() + QStringLiteral("/cups-spool");
    QDir().mkpath(privateFolder);
    // Owner-only access for the process that runs the test, like a folder that only the service
    // may read.
    QFile::setPermissions(privateFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString jobFile = privateFolder + QStringLiteral("/d00001-001");
    QFile f(jobFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kPdf);
    f.close();

    // The job is handed over as the path of that file instead of as bytes.
    const BackendResult result = zv::test::runBackendOnFile(user.backendEnvironment(), user.name(), jobFile);
    EXPECT_EQ(result.exitCode, 0) << qPrintable(result.log);
    // The spool was empty, so the first job becomes file001.pdf.
    EXPECT_EQ(zv::test::readAll(user.spool() + QStringLiteral("/file001.pdf")), kPdf);
}

TEST(PrinterBackend, AFullDiskFailsTheJobAndLeavesNoPartialFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a small disk of its own needs root (a private mount namespace)";
    zv::test::TempHome home;
    PrintingUser user;
    ASSERT_TRUE(user.valid());
    // The spool's parent is the mount point of the small disk, so the spool and anything written
    // beside it live on that disk.
    const QString data = QFileInfo(user.spool()).path();
    QDir().mkpath(data);
    user.ownHome();

    // A 64 KiB disk, in a mount namespace of the backend's own, holds the
    // spool and its parent; a 200 KiB job does not fit. What is left on it
    // is listed before the namespace goes.
    const QString listing = user.root() + QStringLiteral("/listing");
    // The script takes the mount point as $1 and mounts a 64 KiB tmpfs there, owned by the user,
    // exiting 99 if the mount fails. It then shifts, runs the remaining arguments as a command,
    // keeps that command's status, lists the disk and exits with the status.
    const QString script
        = QStringLiteral("mount -t tmpfs -o size=64k,mode=0700,uid=%1,gid=%2 tmpfs \"$1\" || exit 99; shift; "
                         "\"$@\"; rc=$?; ls -AR \"$ZV_DATA\" > \"$ZV_LISTING\"; exit $rc")
              .arg(user.uid())
              .arg(user.gid());
    QProcessEnvironment env = user.backendEnvironment();
    env.insert(QStringLiteral("ZV_DATA"), data);
    env.insert(QStringLiteral("ZV_LISTING"), listing);
    // 200 KiB of filler after the PDF header, more than three times the disk's 64 KiB.
    const QByteArray job = kPdf + QByteArray(200 * 1024, 'x');
    const BackendResult result = runBackend(env, user.name(), job, QStringLiteral("grande"),
                                            {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("sh"),
                                             QStringLiteral("-c"), script, QStringLiteral("sh"), data});
    // 99 is the script's own code for a failed mount, kept distinct from the backend's 1.
    ASSERT_NE(result.exitCode, 99) << "tmpfs could not be mounted";
    EXPECT_EQ(result.exitCode, 1) << qPrintable(result.log);
    EXPECT_TRUE(result.log.contains(QStringLiteral("disco cheio"))) << qPrintable(result.log);
    const QString left = QString::fromUtf8(zv::test::readAll(listing));
    // ls -AR also lists hidden names, so any leftover temporary or PDF on the disk would show up
    // here.
    EXPECT_FALSE(left.contains(QStringLiteral(".zorvelanta"))) << qPrintable(left);
    EXPECT_FALSE(left.contains(QStringLiteral(".pdf"))) << qPrintable(left);
}
