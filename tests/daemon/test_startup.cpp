/*
 * Tests the daemon's start-up through Form_Load and SpoolConfiguration::suRegistros. They check
 * the folders it creates, the CloseNow and MonAj settings, the registry pattern for capture
 * output, and the 2000 ms cycle timer. They also check which leftovers are cleared from the
 * working folders, how long a stored session check against a portal that never answers can hold
 * things up, and that a second instance ends at its first tmrCiclo_Timer call.
 */
#include "DaemonFixture.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "daemon/SpoolConfiguration.h"
#include "platform/Regional.h"
#include "platform/Registry.h"
#include "support/LoopbackPortal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zv;

namespace {
// The registry key that the daemon compares and rewrites; it holds the spool output pattern.
const QString kOutputFile = daemon::SpoolConfiguration::kOutputFileKey;
}

TEST(StartUp, CreatesTheFoldersStoresCloseNowAndPointsThePrinterAtTheSpool)
{
    test::DaemonFixture d;
    const QString root = d.home.appData() + QStringLiteral("/ZorvelantaPrinter");
    // The empty entry checks the root folder itself.
    for (const char* folder : {"", "/Spool", "/PROC", "/temp", "/Spool/Proc"})
        EXPECT_TRUE(QFileInfo(root + QLatin1String(folder)).isDir()) << folder;
    EXPECT_EQ(d.form->vCaminho(), root + QStringLiteral("/Spool"));
    EXPECT_EQ(core::Settings::read(core::Secao::Config, QStringLiteral("CloseNow")), QStringLiteral("0"));
    // The %03d pattern numbers the jobs, so the first one is file001.pdf.
    EXPECT_EQ(platform::Registry::read(kOutputFile), root + QStringLiteral("/Spool/file%03d.pdf"));
    EXPECT_EQ(core::Settings::read(core::Secao::Config, QStringLiteral("MonAj")), QStringLiteral("1"));
    EXPECT_TRUE(d.form->tmrCiclo().interval() == 2000);
    EXPECT_TRUE(d.dialogs.boxes().isEmpty()) << qPrintable(d.dialogs.texts().join("\n"));
}

TEST(StartUp, AStoredSessionWithASilentPortalHoldsTheCaptureOnlySeconds)
{
    test::TempHome home;
    test::LoopbackPortal portal;
    // The portal gives no reply on this path.
    portal.setSilent(QStringLiteral("printer/printer_login_conf_b.asp"));
    const auto store = [](const char* key, const QString& value) {
        core::Settings::write(core::Secao::Autenticacao, QLatin1String(key), value);
    };
    store("Sessao", QStringLiteral("321"));
    store("Login_ID", QStringLiteral("12"));
    store("TLogin", QStringLiteral("1"));
    store("Admin", QStringLiteral("0"));
    store("Escritorio_ID", QStringLiteral("21"));
    // LastLog is written one minute in the past, in the regional general-date format, so the
    // stored session counts as recent.
    store("LastLog", platform::Regional::generalDate(QDateTime::currentDateTime().addSecs(-60)));
    platform::ScriptedDialogs dialogs;

    QElapsedTimer clock;
    clock.start();
    daemon::frmMainDaemon form;
    form.Form_Load();
    // The confirmation runs before the capture timer starts; a bound, not a
    // speed (it was more than a minute).
    EXPECT_LT(clock.elapsed(), 15000);
    // After Form_Load returns, the capture timer must be running and the portal must have received
    // exactly one request.
    EXPECT_TRUE(form.tmrCiclo().isActive());
    EXPECT_EQ(portal.targets().size(), 1);
    // The timer is stopped so that no cycle runs while the form is being destroyed.
    form.tmrCiclo().stop();
}

TEST(StartUp, EmptiesTheWorkingFoldersButLeavesSpooledJobsAndSubFolders)
{
    test::TempHome home;
    const QString root = home.appData() + QStringLiteral("/ZorvelantaPrinter");
    const QStringList leftovers = {"PROC/old.pdf", "temp/view.pdf", "Spool/Proc/f1.pdf"};
    for (const QString& f : leftovers)
        home.writeFile(QStringLiteral(".local/share/ZorvelantaPrinter/") + f, "x");
    // A read-only file is still removed, because on POSIX deleting a file depends on the folder's
    // permissions, not the file's.
    const QString readOnly = home.writeFile(QStringLiteral(".local/share/ZorvelantaPrinter/PROC/ro.pdf"), "x");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    // Files inside subfolders of a working folder are kept, and so is a job directly in Spool.
    // Spool/Proc/f1.pdf, by contrast, is expected to be removed.
    home.writeFile(QStringLiteral(".local/share/ZorvelantaPrinter/temp/sub/keep.pdf"), "x");
    home.writeFile(QStringLiteral(".local/share/ZorvelantaPrinter/Spool/file001.pdf"), "job");

    platform::ScriptedDialogs dialogs;
    daemon::frmMainDaemon form;
    form.Form_Load();
    for (const QString& f : leftovers)
        EXPECT_FALSE(QFile::exists(root + QLatin1Char('/') + f)) << qPrintable(f);
    EXPECT_FALSE(QFile::exists(readOnly));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/temp/sub/keep.pdf")));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Spool/file001.pdf")));
}

TEST(StartUp, RegistryValueIsWrittenOnlyWhenItDiffers)
{
    test::TempHome home;
    const QString right = home.appData() + QStringLiteral("/ZorvelantaPrinter/Spool/file%03d.pdf");
    platform::Registry::write(kOutputFile, right, QStringLiteral("REG_SZ"));
    // The modification time is set three days back, so any rewrite during suRegistros would move
    // it to now. The comparison is done in whole seconds.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(platform::Registry::filePath());
        // setFileTime works only on an open file, hence ReadWrite.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    daemon::SpoolConfiguration::suRegistros();
    EXPECT_EQ(QFileInfo(platform::Registry::filePath()).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());

    // A different value is stored, which suRegistros must replace with the spool pattern.
    platform::Registry::write(kOutputFile, QStringLiteral("C:\\elsewhere\\file%03d.pdf"), QStringLiteral("REG_SZ"));
    daemon::SpoolConfiguration::suRegistros();
    EXPECT_EQ(platform::Registry::read(kOutputFile), right);
}

TEST(StartUp, SecondInstanceEndsAtItsFirstCycleAndCloseNowStaysZero)
{
    // While the first instance runs, the second one's Form_Load only sets bEncerrar. The actual
    // ending happens on its first timer call, which emits unloaded once and leaves CloseNow at
    // "0", so the first instance is not stopped.
    test::DaemonFixture first;
    daemon::frmMainDaemon second;
    QSignalSpy unloaded(&second, &daemon::frmMainDaemon::unloaded);
    second.Form_Load();
    EXPECT_TRUE(core::bEncerrar);
    second.tmrCiclo_Timer();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_TRUE(second.isUnloaded());
    EXPECT_EQ(core::Settings::read(core::Secao::Config, QStringLiteral("CloseNow")), QStringLiteral("0"));
}
