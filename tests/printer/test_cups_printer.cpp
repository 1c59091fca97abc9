/*
 * Tests the backend end to end through a PrivateCups: the queue script creates the queue, lp sends
 * jobs, and the results are checked in the PrintingUser's spool. A copy of the daemon program then
 * runs with HOME set to that user's home to pick the results up. The first test needs a working
 * cupsd and skips without one. Its steps share one service: an unknown user's job goes first,
 * while the spool is still empty, and then three documents follow in order, which fixes their
 * numbers from 001 to 003. The second test runs the queue script with CUPS_SERVER pointing at a
 * socket that has no service behind it.
 */
#include "PrintingUser.h"
#include "PrivateCups.h"
#include "support/TempHome.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

// The virtual printer as an application meets it: a print service of the
// test's own with the queue made by scripts/printer-queue.sh, jobs sent with
// `lp`, the PDFs in the printing user's spool, and the daemon handing them
// over to the capture program.

using zv::test::filesIn;
using zv::test::PrintingUser;
using zv::test::PrivateCups;

namespace {

using zv::test::waitFor;

// The queue that the script creates; lpstat and lp address it by this name.
const QString kQueue = QStringLiteral("ZorvelantaPrinter");

// Full path of a sample document under the folder that ZV_PRINTER_SAMPLES names.
QString sample(const char* name)
{
    return QStringLiteral(ZV_PRINTER_SAMPLES "/") + QLatin1String(name);
}

// A copy of the daemon with a stand-in capture program beside it that keeps
// a copy of every file it is handed.
QString installDaemon(const QString& folder)
{
    QDir().mkpath(folder);
    const QString daemon = folder + QStringLiteral("/ZuVA");
    // Copies the daemon binary from ZUVA_PATH into the folder.
    QFile::copy(QStringLiteral(ZUVA_PATH), daemon);
    QFile zvp(folder + QStringLiteral("/ZvP"));
    zvp.open(QIODevice::WriteOnly);
    // ZvP, written beside the copy, copies each file it receives into handed/ next to itself and
    // appends that file's path to calls.log.
    zvp.write("#!/bin/sh\nd=$(dirname \"$0\")\nmkdir -p \"$d/handed\"\ncp \"$1\" \"$d/handed/\"\n"
              "printf '%s\\n' \"$1\" >> \"$d/calls.log\"\n");
    zvp.close();
    // Adds owner execute so the script can be run.
    zvp.setPermissions(zvp.permissions() | QFileDevice::ExeOwner);
    return daemon;
}

// A file counts as a PDF when its bytes begin with %PDF-.
bool startsAsPdf(const QString& path)
{
    return zv::test::readAll(path).startsWith("%PDF-");
}

} // namespace

TEST(PrinterThroughCups, PrintsAnyDocumentAsPdfIntoTheUsersSpoolForTheDaemon)
{
    zv::test::TempHome home;
    PrintingUser user;
    ASSERT_TRUE(user.valid());
    // The only variable passed on to the backend names the test's user list, so user lookups go
    // through that list.
    PrivateCups cups(QStringLiteral(ZV_BACKEND_PATH), {QStringLiteral("ZORVELANTA_PRINTER_PASSWD=") + user.userList()});
    QString why;
    if (!cups.start(&why))
        GTEST_SKIP() << "no private print service here: " << why.toStdString();

    QString out;
    // The queue script runs as a client of the private service and creates the queue with the PPD
    // prefix it is given.
    ASSERT_EQ(cups.run(QStringLiteral("sh"),
                       {QStringLiteral(ZV_QUEUE_SCRIPT), QStringLiteral("create"), QStringLiteral(ZV_PPD_PREFIX)},
                       &out),
              0)
        << qPrintable(out);
    // -l -p lists the queue in detail, including its Description line.
    ASSERT_EQ(cups.run(QStringLiteral("lpstat"), {QStringLiteral("-l"), QStringLiteral("-p"), kQueue}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Description: Zorvelanta Printer"))) << qPrintable(out);

    // A job of a user the machine does not know fails, writes nothing and
    // leaves the queue working for everybody else.
    ASSERT_EQ(
        cups.run(QStringLiteral("lp"),
                 {QStringLiteral("-d"), kQueue, QStringLiteral("-U"), QStringLiteral("ninguem"), sample("amostra.pdf")},
                 &out),
        0)
        << qPrintable(out);
    // Sixty seconds for the refused job to leave the list of jobs not yet completed.
    ASSERT_TRUE(cups.waitUntilIdle(60000));
    // The log escapes the quotes of the backend's line.
    EXPECT_TRUE(cups.errorLog().contains(QStringLiteral("ninguem\\\" não existe neste computador")))
        << qPrintable(cups.errorLog());
    // Aborted, as the queue's error policy says, rather than the queue stopped.
    EXPECT_TRUE(cups.errorLog().contains(QStringLiteral("Job aborted due to backend errors")));
    // The job appears among the completed jobs with its user name, so it ended instead of staying
    // in the queue.
    cups.run(QStringLiteral("lpstat"),
             {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-l"), QStringLiteral("-o"), kQueue},
             &out);
    EXPECT_TRUE(out.contains(QStringLiteral("ninguem"))) << qPrintable(out);
    // The refused job wrote nothing to the spool.
    EXPECT_TRUE(filesIn(user.spool()).isEmpty());

    // PDF, plain text and PostScript are sent one at a time, each followed by a wait for idle, so
    // the file numbers follow this order. A title starting with '../../' checks that no title ends
    // up in the path.
    for (const char* document : {"amostra.pdf", "amostra.txt", "amostra.ps"}) {
        ASSERT_EQ(cups.run(QStringLiteral("lp"),
                           {QStringLiteral("-d"), kQueue, QStringLiteral("-U"), user.name(), QStringLiteral("-t"),
                            QStringLiteral("../../%1").arg(document), sample(document)},
                           &out),
                  0)
            << qPrintable(out);
        ASSERT_TRUE(cups.waitUntilIdle(90000)) << document;
    }
    const QStringList expected
        = {QStringLiteral("file001.pdf"), QStringLiteral("file002.pdf"), QStringLiteral("file003.pdf")};
    // On a mismatch, the last 4000 characters of the error log are shown.
    ASSERT_EQ(filesIn(user.spool()), expected) << qPrintable(cups.errorLog().right(4000));
    for (const QString& name : expected) {
        const QString job = user.spool() + QLatin1Char('/') + name;
        EXPECT_TRUE(startsAsPdf(job)) << qPrintable(name);
        struct stat info {};
        // Through the service, as when the backend runs directly, each file must be owned by the
        // printing user with mode 0600.
        ASSERT_EQ(stat(QFile::encodeName(job).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, user.uid()) << qPrintable(name);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << qPrintable(name);
    }

    // The daemon, in that user's home, hands the three to the capture program.
    const QString bin = user.root() + QStringLiteral("/bin");
    QProcess daemon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the XDG folders removed and HOME set, the daemon looks for its configuration and data
    // under the user's home; offscreen lets the Qt program run without a display.
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("HOME"), user.home());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    daemon.setProcessEnvironment(env);
    daemon.start(installDaemon(bin), {});
    ASSERT_TRUE(daemon.waitForStarted());
    // Waits up to 20 s for three handed-over copies.
    const bool handed = waitFor([&] { return filesIn(bin + QStringLiteral("/handed")).size() == 3; }, 20000);
    // Setting CloseNow=1 in the daemon's configuration file, then waiting up to 6 s and killing it
    // if needed, ends the daemon.
    QSettings(user.home() + QStringLiteral("/.config/Zorvelanta Printer/Zorvelanta Printer.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("Config/CloseNow"), QStringLiteral("1"));
    if (!daemon.waitForFinished(6000)) {
        daemon.kill();
        daemon.waitForFinished();
    }
    ASSERT_TRUE(handed) << qPrintable(filesIn(bin + QStringLiteral("/handed")).join(' '));
    for (const QString& copy : filesIn(bin + QStringLiteral("/handed")))
        EXPECT_TRUE(startsAsPdf(bin + QStringLiteral("/handed/") + copy)) << qPrintable(copy);
    // The test expects the spool to be empty once the files have been handed over.
    EXPECT_TRUE(filesIn(user.spool()).isEmpty());

    // Removing the queue must succeed, and afterwards lpstat -p for that queue must fail.
    ASSERT_EQ(cups.run(QStringLiteral("sh"), {QStringLiteral(ZV_QUEUE_SCRIPT), QStringLiteral("remove")}, &out), 0)
        << qPrintable(out);
    EXPECT_NE(cups.run(QStringLiteral("lpstat"), {QStringLiteral("-p"), kQueue}), 0);
}

TEST(PrinterQueueScript, ChangesNothingAndSucceedsWhenNoPrintServiceRuns)
{
    zv::test::TempHome home;
    // Runs the script once for create and once for remove.
    for (const QStringList& arguments : {QStringList{QStringLiteral("create"), QStringLiteral(ZV_PPD_PREFIX)},
                                         QStringList{QStringLiteral("remove")}}) {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A socket path with no service behind it.
        env.insert(QStringLiteral("CUPS_SERVER"), home.path() + QStringLiteral("/no-service.sock"));
        script.setProcessEnvironment(env);
        script.start(QStringLiteral("sh"), QStringList{QStringLiteral(ZV_QUEUE_SCRIPT)} + arguments);
        ASSERT_TRUE(script.waitForFinished(30000));
        const QString said = QString::fromUtf8(script.readAllStandardError());
        EXPECT_EQ(script.exitCode(), 0) << qPrintable(said);
        // Exit 0 together with either of the two messages on stderr counts as having done nothing.
        EXPECT_TRUE(said.contains(QStringLiteral("não está em execução"))
                    || said.contains(QStringLiteral("não estão instaladas")))
            << qPrintable(said);
    }
}
