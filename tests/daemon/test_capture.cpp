/*
 * Exercises the daemon's capture cycle through DaemonFixture: each timer cycle takes at most one
 * settled job from the spool, copies it into Spool/Proc under a name built from the cycle's time,
 * and starts ZvP with that path, which the script records as "1|path". The tests cover the order
 * of jobs; jobs that cannot be read, copied, removed or started; a daemon stopped mid-cycle; and
 * files still being written. Failures are reported in dialog boxes and, for some, in ERRO.LOG
 * records. ExitCheck covers the CloseNow setting read in the same cycle, and SpoolOrder the
 * ordering of a spool listing on its own.
 */
#include "DaemonFixture.h"
#include "support/PlainUser.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "daemon/CaptureCycle.h"
#include "daemon/SpoolOrder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zv;

namespace {

// Plain file names of a folder, sorted by name; the Proc subfolder is left out, so a spool holding
// only Proc reads as empty.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The daemon's error log under the report folder; each failure record in it begins with "*Begin
// Error".
QByteArray errorRecords(const test::DaemonFixture& d)
{
    return test::readAll(d.home.appData() + QStringLiteral("/ZorvelantaPrinter/report/ERRO.LOG"));
}

// CloseNow is kept in the Config section, and the ExitCheck test writes it before a cycle.
void storeCloseNow(const QString& value)
{
    core::Settings::write(core::Secao::Config, QStringLiteral("CloseNow"), value);
}

} // namespace

TEST(CaptureCycle, ProcessingNameIsTimeStampedAndEndsInOnePdf)
{
    const QDateTime when(QDate(2011, 3, 17), QTime(9, 5, 7));
    // The name is made of the spool folder, "/Proc/f", the day, month, year, hour, minute and
    // second, then a counter that defaults to 1: 17/03/2011 09:05:07 gives f17032011090507
    // followed by 1.
    EXPECT_EQ(daemon::CaptureCycle::processingName(QStringLiteral("/h/ZorvelantaPrinter/Spool"), when),
              QStringLiteral("/h/ZorvelantaPrinter/Spool/Proc/f170320110905071.pdf"));
    EXPECT_EQ(
        daemon::CaptureCycle::processingName(QStringLiteral("/s"), QDateTime(QDate(2026, 12, 1), QTime(23, 0, 0))),
        QStringLiteral("/s/Proc/f011220262300001.pdf"));
}

TEST(CaptureCycle, ThreeJobsAreHandedOverOnePerCycleInListingOrder)
{
    test::DaemonFixture d;
    d.installCaptureProgram();
    // Written out of order, with one name that is not a PDF; that file is still taken as a job.
    d.dropJob(QStringLiteral("file002.pdf"), "second");
    d.dropJob(QStringLiteral("notes.txt"), "not a pdf");
    d.dropJob(QStringLiteral("file001.pdf"), "first");

    QStringList expected;
    for (const QByteArray content : {"first", "second", "not a pdf"}) {
        // Each cycle moves the clock 2 s, so a job's processing name is the one for d.now() right
        // after that cycle.
        d.cycle();
        const QString handed = daemon::CaptureCycle::processingName(d.spool(), d.now());
        EXPECT_EQ(test::readAll(handed), content);
        expected << QStringLiteral("1|") + handed;
    }
    EXPECT_TRUE(filesIn(d.spool()).isEmpty());
    // The three capture programs run at once; each got its own file.
    QStringList calls = d.captureCalls(3);
    // Sorted because the three scripts append to the log in whatever order they run.
    calls.sort();
    expected.sort();
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(d.dialogs.boxes().isEmpty()) << qPrintable(d.dialogs.texts().join("\n"));
}

TEST(CaptureCycle, EmptySpoolDoesNothingAtAll)
{
    test::DaemonFixture d;
    const QString proc = d.spool() + QStringLiteral("/Proc");
    // With Proc gone and nothing to take, a cycle does not create it again.
    ASSERT_TRUE(QDir(proc).removeRecursively());
    d.cycle();
    EXPECT_FALSE(QFileInfo::exists(proc));
    EXPECT_TRUE(d.dialogs.boxes().isEmpty());
}

TEST(CaptureCycle, ProcessingFolderDeletedWhileRunningIsRecreatedByTheNextJob)
{
    test::DaemonFixture d;
    d.installCaptureProgram();
    ASSERT_TRUE(QDir(d.spool() + QStringLiteral("/Proc")).removeRecursively());
    d.dropJob(QStringLiteral("file001.pdf"));
    // Copying the first job creates Proc again.
    d.cycle();
    EXPECT_EQ(filesIn(d.spool() + QStringLiteral("/Proc")).size(), 1);
    EXPECT_EQ(d.captureCalls(1).size(), 1);
}

TEST(CaptureCycle, JobsWaitInTheSpoolUntilTheCaptureProgramCanBeStartedThenGoInOrder)
{
    // What stands where ZvP should be, and what makes it startable.
    struct Case {
        const char* what;
        std::function<void(const QString&)> spoil;
        const char* failure;
    };
    // Nothing there, a script without execute permission, and a folder, each paired with the
    // failure text its box must contain.
    const Case cases[] = {
        {"missing", [](const QString&) {}, "53 Arquivo não encontrado"},
        {"not executable",
         [](const QString& zvp) {
             QFile f(zvp);
             f.open(QIODevice::WriteOnly);
             f.write("#!/bin/sh\n");
             f.close();
             f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         "70 Permissão negada"},
        {"a folder", [](const QString& zvp) { QDir().mkpath(zvp); }, "53 Arquivo não encontrado"},
    };
    for (const Case& c : cases) {
        test::DaemonFixture d;
        const QString zvp = d.programFolder() + QStringLiteral("/ZvP");
        c.spoil(zvp);
        d.dropJob(QStringLiteral("file002.pdf"), "second");
        d.dropJob(QStringLiteral("notes.txt"), "not a pdf");
        d.dropJob(QStringLiteral("file001.pdf"), "first");
        // Four cycles with three jobs: none is moved or copied, one box is shown for the whole
        // run, and no ERRO.LOG is written.
        for (int i = 0; i < 4; ++i)
            d.cycle();
        EXPECT_EQ(filesIn(d.spool()), (QStringList{"file001.pdf", "file002.pdf", "notes.txt"})) << c.what;
        EXPECT_TRUE(filesIn(d.spool() + QStringLiteral("/Proc")).isEmpty()) << c.what;
        // One box for the run, naming the program and where the prints wait.
        ASSERT_EQ(d.dialogs.boxes().size(), 1) << c.what;
        const QString box = d.dialogs.boxes().first().text;
        EXPECT_TRUE(box.contains(zvp)) << qPrintable(box);
        EXPECT_TRUE(box.contains(QString::fromUtf8(c.failure))) << qPrintable(box);
        EXPECT_TRUE(box.contains(QStringLiteral("Nenhuma impressão foi perdida"))) << qPrintable(box);
        EXPECT_TRUE(box.contains(d.spool())) << qPrintable(box);
        EXPECT_EQ(d.dialogs.boxes().first().title, QStringLiteral("Zorvelanta Printer"));
        EXPECT_FALSE(QFile::exists(d.home.appData() + QStringLiteral("/ZorvelantaPrinter/report/ERRO.LOG")));

        // The program arrives: capture goes on by itself, one job per cycle.
        QDir(zvp).removeRecursively();
        QFile::remove(zvp);
        d.installCaptureProgram();
        QStringList handed;
        // From here one job goes per cycle, in order, with no further box.
        for (int i = 0; i < 3; ++i) {
            d.cycle();
            const QString target = daemon::CaptureCycle::processingName(d.spool(), d.now());
            handed << QString::fromLatin1(test::readAll(target));
            EXPECT_EQ(d.captureCalls(i + 1).size(), i + 1) << c.what;
        }
        EXPECT_EQ(handed, (QStringList{"first", "second", "not a pdf"})) << c.what;
        EXPECT_TRUE(filesIn(d.spool()).isEmpty()) << c.what;
        EXPECT_EQ(d.dialogs.boxes().size(), 1) << c.what;
    }
}

TEST(CaptureCycle, DaemonStoppedBetweenCopyAndStartLosesNothing)
{
    test::DaemonFixture d;
    d.installCaptureProgram();
    // The state a stop leaves between the copy and the start of ZvP: the job
    // in the spool and its working copy in Spool/Proc, never handed over.
    const QString job = d.dropJob(QStringLiteral("file001.pdf"), "the print");
    // The copy for the current second, made as a cycle would have made it, before the restart.
    const QString copy = daemon::CaptureCycle::processingName(d.spool(), d.now());
    QFile::copy(job, copy);
    // The restart empties Proc and leaves the job in the spool, so the next cycle copies it again
    // and hands it over.
    d.restart();
    EXPECT_TRUE(QFile::exists(job));
    EXPECT_TRUE(filesIn(d.spool() + QStringLiteral("/Proc")).isEmpty());
    d.cycle();
    const QStringList calls = d.captureCalls(1);
    ASSERT_EQ(calls.size(), 1);
    // mid(2) drops the "1|" the script writes, leaving the path ZvP received.
    EXPECT_EQ(test::readAll(calls.first().mid(2)), QByteArray("the print"));
    EXPECT_FALSE(QFile::exists(job));
    EXPECT_TRUE(d.dialogs.boxes().isEmpty()) << qPrintable(d.dialogs.texts().join("\n"));
}

TEST(CaptureCycle, ProcessingFileHandedOverInTheSameSecondIsNeverReplaced)
{
    test::DaemonFixture d;
    d.installCaptureProgram();
    // Handed to ZvP a moment ago, in the second of the coming cycle (a cycle
    // that ran while a box was open).
    const QDateTime coming = d.now().addSecs(2);
    // The third argument is the counter at the end of the name. The cycle finds counter 1 taken
    // and hands the job over under counter 2, leaving the earlier file as it was.
    const QString handed = daemon::CaptureCycle::processingName(d.spool(), coming, 1);
    QFile earlier(handed);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier print");
    earlier.close();
    d.dropJob(QStringLiteral("file001.pdf"), "this print");
    d.cycle();
    EXPECT_EQ(test::readAll(handed), QByteArray("earlier print"));
    const QStringList calls = d.captureCalls(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first(), QStringLiteral("1|") + daemon::CaptureCycle::processingName(d.spool(), coming, 2));
    EXPECT_EQ(test::readAll(calls.first().mid(2)), QByteArray("this print"));
}

TEST(CaptureCycle, UnreadableJobIsToldOnceAndDoesNotHoldBackTheNext)
{
    // Things that cannot be read in place of a job, for root too.
    struct Case {
        const char* what;
        std::function<void(const QByteArray&)> make;
    };
    const Case cases[] = {
        {"no permission",
         [](const QByteArray& path) {
             QFile f(QFile::decodeName(path));
             f.open(QIODevice::WriteOnly);
             f.write("%PDF");
             f.close();
             f.setPermissions({});
         }},
        {"dangling link", [](const QByteArray& path) { ::symlink("/nonexistent/file.pdf", path.constData()); }},
        {"link loop", [](const QByteArray& path) { ::symlink(path.constData(), path.constData()); }},
        {"pipe", [](const QByteArray& path) { ::mkfifo(path.constData(), 0644); }},
    };
    for (const Case& c : cases) {
        test::DaemonFixture d;
        d.installCaptureProgram();
        // The bad entry's name sorts before the good ones, so each cycle meets it first.
        const QByteArray bad = QFile::encodeName(d.spool()) + "/a-bad.pdf";
        c.make(bad);
        d.dropJob(QStringLiteral("b-good.pdf"), "good");
        d.dropJob(QStringLiteral("c-next.pdf"), "next");
        QList<QByteArray> handed;
        {
            test::PlainUser user(d.home.path());
            for (int i = 0; i < 4; ++i) {
                d.cycle();
                handed << test::readAll(daemon::CaptureCycle::processingName(d.spool(), d.now()));
            }
        }
        // The two jobs go in the first two cycles. The last two cycles leave no processing file,
        // so readAll gives empty arrays.
        EXPECT_EQ(handed, (QList<QByteArray>{"good", "next", "", ""})) << c.what;
        EXPECT_EQ(d.captureCalls(2).size(), 2) << c.what;
        // The bad entry stays where it is, as a link or a file.
        EXPECT_TRUE(QFileInfo(QFile::decodeName(bad)).isSymLink() || QFileInfo::exists(QFile::decodeName(bad)))
            << c.what;
        // One box and one error record for the bad entry across all four cycles.
        ASSERT_EQ(d.dialogs.boxes().size(), 1) << c.what << qPrintable(d.dialogs.texts().join("\n"));
        EXPECT_TRUE(d.dialogs.texts().first().contains(QStringLiteral("\"a-bad.pdf\" não pôde ser lida")))
            << qPrintable(d.dialogs.texts().first());
        EXPECT_EQ(errorRecords(d).count("*Begin Error"), 1) << c.what;
        EXPECT_TRUE(errorRecords(d).contains("Monitora")) << c.what;
    }
}

TEST(CaptureCycle, UnreadableJobIsHandedOverOnceItCanBeRead)
{
    test::DaemonFixture d;
    d.installCaptureProgram();
    // A link to a print not there yet, under a Windows-1252 name.
    const QByteArray link = QFile::encodeName(d.spool()) + "/relat\xf3rio.pdf";
    const QString target = d.home.path() + QStringLiteral("/elsewhere.pdf");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), link.constData()), 0);
    d.cycle();
    d.cycle();
    // Two cycles with the link unreadable give one box, whose text shows the name decoded as
    // relatório.pdf.
    ASSERT_EQ(d.dialogs.boxes().size(), 1);
    EXPECT_TRUE(d.dialogs.texts().first().contains(QStringLiteral("\"relatório.pdf\"")))
        << qPrintable(d.dialogs.texts().first());
    QFile late(target);
    ASSERT_TRUE(late.open(QIODevice::WriteOnly));
    late.write("late");
    late.close();
    d.cycle(); // changed since the last look
    d.cycle();
    const QStringList calls = d.captureCalls(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(test::readAll(calls.first().mid(2)), QByteArray("late"));
    struct stat st {};
    // The link itself is gone after the hand-over, so lstat fails.
    EXPECT_NE(::lstat(link.constData(), &st), 0);
    EXPECT_EQ(d.dialogs.boxes().size(), 1);
}

TEST(CaptureCycle, NameThatIsNotTextIsAJobLikeAnyOther)
{
    test::DaemonFixture d;
    d.installCaptureProgram();
    // "relatório.pdf" as an old program writes it, in a single-byte code page.
    const QByteArray name = QFile::encodeName(d.spool()) + "/relat\xf3rio.pdf";
    // Created with raw bytes through open(), so the name bypasses Qt's file name encoding.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "latin", 5), 5);
    ::close(fd);
    d.dropJob(QStringLiteral("zz-last.pdf"), "last");
    d.cycle();
    EXPECT_EQ(test::readAll(daemon::CaptureCycle::processingName(d.spool(), d.now())), QByteArray("latin"));
    d.cycle();
    EXPECT_EQ(d.captureCalls(2).size(), 2);
    // The job under that name is removed after its hand-over, and no box is shown.
    EXPECT_EQ(::access(name.constData(), F_OK), -1);
    EXPECT_TRUE(d.dialogs.boxes().isEmpty()) << qPrintable(d.dialogs.texts().join("\n"));
}

TEST(CaptureCycle, JobThatCannotBeRemovedIsHandedOverOnceUntilItChanges)
{
    test::DaemonFixture d;
    d.installCaptureProgram();
    const QString job = d.dropJob(QStringLiteral("file001.pdf"), "once");
    const QString next = d.dropJob(QStringLiteral("file002.pdf"), "then this");
    {
        test::PlainUser user(d.home.path());
        // Files are removed by changing their folder: a folder that cannot
        // be written keeps them.
        QFile::setPermissions(d.spool(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        for (int i = 0; i < 5; ++i)
            d.cycle();
    }
    // Read, wait 300 ms and read again, so that a third call arriving late would be counted.
    QStringList calls = d.captureCalls(2);
    QThread::msleep(300);
    calls = d.captureCalls(2);
    ASSERT_EQ(calls.size(), 2) << qPrintable(calls.join("\n"));
    QStringList contents;
    for (const QString& call : calls)
        contents << QString::fromLatin1(test::readAll(call.mid(2)));
    contents.sort();
    EXPECT_EQ(contents, (QStringList{"once", "then this"}));
    EXPECT_TRUE(QFile::exists(job));
    // Each told once, naming the job.
    ASSERT_EQ(d.dialogs.boxes().size(), 2) << qPrintable(d.dialogs.texts().join("\n"));
    EXPECT_TRUE(d.dialogs.texts().first().contains(QStringLiteral("\"file001.pdf\" foi entregue")));
    EXPECT_EQ(errorRecords(d).count("*Begin Error"), 2);

    // Printed over: a new job under the same name goes again.
    {
        test::PlainUser user(d.home.path());
        QFile f(job);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("printed again");
        f.close();
        // Modified 10 s ago by the fixture clock, so the job reads as settled and as changed since
        // it was handed over.
        f.setFileTime(d.now().addSecs(-10), QFileDevice::FileModificationTime);
        d.cycle(); // changed since the last look
        d.cycle();
    }
    // Write permission comes back. By now the rewritten job has been handed over a second time,
    // three calls in all.
    QFile::setPermissions(d.spool(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(d.captureCalls(3).size(), 3);
}

TEST(CaptureCycle, JobStillBeingWrittenWaitsUntilItStopsChanging)
{
    test::DaemonFixture d;
    d.installCaptureProgram();
    const QString job = d.spool() + QStringLiteral("/file001.pdf");
    // Appends, then sets the modification time 1 s ahead of the clock; the next cycle moves the
    // clock 2 s, so the file looks written during that cycle.
    const auto write = [&](const QByteArray& bytes) {
        QFile f(job);
        f.open(QIODevice::Append);
        f.write(bytes);
        f.flush();
        // written during the cycle about to run
        f.setFileTime(d.now().addSecs(1), QFileDevice::FileModificationTime);
    };
    write("%PDF");
    d.cycle(); // first seen, just written
    EXPECT_TRUE(QFile::exists(job));
    write(" more");
    d.cycle(); // grew since the last cycle
    EXPECT_TRUE(QFile::exists(job));
    d.cycle(); // unchanged for a cycle: taken
    EXPECT_FALSE(QFile::exists(job));
    // The job taken holds both writes.
    const QStringList calls = d.captureCalls(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(test::readAll(calls.first().mid(2)), QByteArray("%PDF more"));
}

TEST(CaptureCycle, JobThatCannotBeCopiedStaysInTheSpoolAndZvPIsNotStarted)
{
    test::DaemonFixture d;
    d.installCaptureProgram();
    const QString job = d.dropJob(QStringLiteral("file001.pdf"));
    // A file where the processing folder should be: the copy cannot be made,
    // whatever the permissions of the account running the test.
    const QString proc = d.spool() + QStringLiteral("/Proc");
    // Proc is removed, and a plain file then takes its name.
    ASSERT_TRUE(QDir(proc).removeRecursively());
    QFile blocker(proc);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.setFileTime(d.now(), QFileDevice::FileModificationTime); // too fresh to be taken
    blocker.close();
    d.cycle();
    EXPECT_TRUE(QFile::exists(job));
    // captureCalls(0) returns at once, and the empty list shows that ZvP was never started.
    EXPECT_TRUE(d.captureCalls(0).isEmpty());
    ASSERT_EQ(d.dialogs.boxes().size(), 2); // the folder, then the copy
    // The first box names the form and its Monitora step.
    EXPECT_TRUE(d.dialogs.texts().first().contains(QStringLiteral("frmMainDaemon - Monitora")));
}

TEST(CaptureCycle, VanishedSpoolFolderIsReportedOnEveryCycle)
{
    test::DaemonFixture d;
    ASSERT_TRUE(QDir(d.spool()).removeRecursively());
    d.cycle();
    d.cycle();
    ASSERT_EQ(d.dialogs.boxes().size(), 2);
    // Each of the two cycles gives a box for the Monitora step with error 76, and the spool is not
    // created again.
    EXPECT_TRUE(d.dialogs.texts().first().contains(QStringLiteral("frmMainDaemon - Monitora\r\n76 - ")));
    EXPECT_FALSE(QFileInfo::exists(d.spool()));
}

TEST(ExitCheck, CloseNowValuesAndTheirEffect)
{
    struct Case {
        const char* value;
        bool ends;
        bool box;
    };
    // "0" and "2" keep the daemon running, "1" and "1,0" end it without a box, and "abc" and an
    // empty value end it after a box naming frmMainDaemon - Sair.
    const Case cases[] = {{"0", false, false}, {"1", true, false},  {"1,0", true, false},
                          {"2", false, false}, {"abc", true, true}, {"", true, true}};
    for (const Case& c : cases) {
        test::DaemonFixture d;
        d.installCaptureProgram();
        // unloaded is counted to see whether the form ended, and core::bEncerrar is checked
        // alongside it.
        QSignalSpy unloaded(d.form.get(), &daemon::frmMainDaemon::unloaded);
        storeCloseNow(QLatin1String(c.value));
        d.dropJob(QStringLiteral("file001.pdf"));
        d.cycle();
        EXPECT_EQ(unloaded.count(), c.ends ? 1 : 0) << c.value;
        EXPECT_EQ(core::bEncerrar, c.ends) << c.value;
        EXPECT_EQ(d.dialogs.texts().filter(QStringLiteral("frmMainDaemon - Sair")).size(), c.box ? 1 : 0) << c.value;
        // The capture step of the same cycle still runs.
        EXPECT_TRUE(filesIn(d.spool()).isEmpty()) << c.value;
    }
}

TEST(SpoolOrder, HandsOutEveryJobOnceInTheOfficesOrderAcrossPasses)
{
    test::TempHome home;
    // The spool is made with POSIX calls so that names can be raw bytes.
    const QByteArray folder = QFile::encodeName(home.path()) + "/spool";
    ::mkdir(folder.constData(), 0700);
    ::mkdir(folder + "/Proc", 0700); // a folder is no job
    // More names than one pass keeps, created out of order; names that
    // differ only in case, and one that is not text.
    QList<QByteArray> expected;
    for (int i = 19; i >= 0; --i)
        expected << QByteArray("file") + QByteArray::number(i).rightJustified(3, '0') + ".pdf";
    expected << "B.pdf"
             << "a.pdf"
             << "A.pdf"
             << "relat\xf3rio.pdf"
             << ".hidden"
             << "Zeta";
    for (const QByteArray& name : std::as_const(expected))
        ::close(::open(folder + '/' + name, O_WRONLY | O_CREAT, 0600));
    // The expected order comes from SpoolOrder::before itself. The check after it pins the start:
    // the hidden name, then A, a and B, so letters compare without case, and upper case goes first
    // on a tie.
    std::sort(expected.begin(), expected.end(),
              [](const QByteArray& a, const QByteArray& b) { return daemon::SpoolOrder::before(a, b); });
    EXPECT_EQ(expected.mid(0, 4), (QList<QByteArray>{".hidden", "A.pdf", "a.pdf", "B.pdf"}));

    QList<QByteArray> seen;
    // The callback is told of each entry once, except the Proc folder.
    daemon::SpoolOrder order(folder, [&](QByteArrayView name) { seen << name.toByteArray(); });
    // start() answers 0 on success and an errno value otherwise.
    ASSERT_EQ(order.start(), 0);
    QList<QByteArray> handed;
    QByteArray name;
    while (order.next(name))
        handed << name;
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(seen.size(), expected.size()); // every entry but the folder, once

    // A folder that does not exist gives ENOENT and yields no names.
    daemon::SpoolOrder missing(folder + "/gone");
    EXPECT_EQ(missing.start(), ENOENT);
    EXPECT_FALSE(missing.next(name));
}
