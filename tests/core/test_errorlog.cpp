/*
 * Tests error reporting through three paths: TrataErro writes a record to the error log in the
 * report folder and shows a critical message box; ErrorLog::append decides what to write from the
 * log's length before the write and writes each record whole or not at all; ErrorTrap runs
 * statements one by one, reports each failure and lets the next statement run. Every test works in
 * its own temporary home. Scripted dialogs record message boxes instead of showing them. A fixed
 * clock is set wherever the timestamp is part of the expected output.
 */
#include "core/ErrorLog.h"
#include "core/ErrorTrap.h"
#include "core/Folders.h"
#include "core/ModFuncs.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace zv;

namespace {

// Fixed instant, given to the clock or passed to append, so that the Data and Hora lines and the
// short entry's timestamp come out the same on every run.
const QDateTime kWhen(QDate(2011, 3, 17), QTime(9, 5, 7));

// Creates the parent folders, then writes size bytes of 'x', replacing any earlier file, so the
// log starts at an exact length. ASSERT_TRUE leaves only this helper on failure; the calling test
// carries on.
void fillTo(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}

} // namespace

TEST(ErrorLog, FirstFailureCreatesTheLogWithAFullRecordAndShowsTheBox)
{
    test::TempHome home;
    platform::ScriptedDialogs dialogs;
    // The clock hook now returns kWhen, so the date and time lines can be compared byte for byte.
    platform::Clock::set([] { return kWhen; });
    // No log exists yet, so this first failure creates the log and its report folder.
    core::TrataErro(53, QStringLiteral("frmMainDaemon"), QStringLiteral("Monitora"));

    const QString log = home.appData() + QStringLiteral("/ZorvelantaPrinter/report/ERRO.LOG");
    EXPECT_EQ(core::Folders::errorLog(), log);
    // A record is two CRLF pairs, a Begin line, label lines right-aligned to one width with '|'
    // before the value, and an End line. It is compared as Cp1252 bytes because that is how the
    // log is written.
    const QByteArray expected = "\r\n"
                                "\r\n"
                                "*Begin Error\r\n"
                                "*    Descricao|Arquivo n\xE3o encontrado\r\n"
                                "*        ErroN|53\r\n"
                                "*   AppEXENome|test_core\r\n"
                                "*       Modulo|frmMainDaemon\r\n"
                                "*    Procedure|Monitora\r\n"
                                "*         Data|17/03/2011\r\n"
                                "*         Hora|09:05:07\r\n"
                                "*End Error\r\n";
    EXPECT_EQ(test::readAll(log), expected);

    ASSERT_EQ(dialogs.boxes().size(), 1);
    const auto& box = dialogs.boxes().first();
    EXPECT_EQ(box.title, QStringLiteral("Mensagem de ERRO do sistema!"));
    EXPECT_EQ(box.icon, platform::Icon::Critical);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    EXPECT_TRUE(box.rightAligned);
    // The box repeats the two flags as Falso and Verdadeiro. It then shows the module and
    // procedure, and the number with its description in ordinary Unicode text.
    EXPECT_EQ(box.text,
              QStringLiteral("ERRO\r\n"
                             "Se este erro persistir informe o Administrador do sistema!\r\n"
                             "NoMessage: Falso\r\n"
                             "IsExe: Verdadeiro\r\n"
                             "frmMainDaemon - Monitora\r\n"
                             "53 - Arquivo não encontrado"));
}

TEST(ErrorLog, WhatIsAppendedDependsOnTheLengthBeforeTheWrite)
{
    struct Case {
        qint64 before;
        const char* appended;
    };
    // The full record is built by ErrorLog::record and encoded by toCp1252, so it matches byte for
    // byte what append writes to a short log.
    const QByteArray full = platform::toCp1252(core::ErrorLog::record(
        platform::errorDescription(5), 5, QStringLiteral("frmLogin"), QStringLiteral("suEntrar"), kWhen));
    // Traced thresholds: with 0 or 409600 bytes already in the log, the full record is appended.
    // From 409601 to 809600 bytes, only a one-line entry is appended: the compact timestamp and
    // the module. From 809601 bytes, nothing is appended.
    const Case cases[] = {
        {0, full.constData()},
        {409600, full.constData()},
        {409601, "170311090507 frmLogin\r\n"},
        {809600, "170311090507 frmLogin\r\n"},
        {809601, ""},
    };
    for (const Case& c : cases) {
        // Each case has its own temporary home, so one case's bytes never add to the next case's
        // starting length.
        test::TempHome home;
        const QString log = core::Folders::errorLog();
        QDir().mkpath(core::Folders::report());
        if (c.before > 0)
            fillTo(log, c.before);
        core::ErrorLog::append(log, 5, QStringLiteral("frmLogin"), QStringLiteral("suEntrar"), kWhen);
        // mid(before) keeps only what append added. The empty expectation for the last case means
        // the file was left unchanged.
        EXPECT_EQ(test::readAll(log).mid(int(c.before)), QByteArray(c.appended)) << c.before;
    }
}

// A file size limit stands in for a full disk: the write that crosses it
// is cut where the limit lies, as on a disk that fills up mid-record.
class DiscoCheio {
public:
    // Saves the current limits and the SIGXFSZ handler, then ignores the signal, so a write past
    // the limit fails with an error instead of ending the test process. Only the soft limit is
    // lowered.
    explicit DiscoCheio(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_antes;
        limite.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    // The limit is restored before the handler, so the default action can no longer be triggered
    // by a limit that is still lowered.
    ~DiscoCheio()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }

private:
    // Limits as found, restored whole by the destructor.
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
};

TEST(ErrorLog, ARecordIsWrittenWholeOrNotAtAll)
{
    for (const qint64 antes : {qint64(0), qint64(100)}) {
        SCOPED_TRACE(antes);
        test::TempHome home;
        const QString log = core::Folders::errorLog();
        QDir().mkpath(core::Folders::report());
        if (antes > 0)
            fillTo(log, antes);
        bool escrito = true;
        {
            // With antes 100 the limit is 106 bytes. The inner block ends right after append, so
            // the limit is restored before the size checks and before the second append.
            DiscoCheio cheio(rlim_t(antes + 6)); // room for "\r\n\r\n*B" and no more
            escrito = core::ErrorLog::append(log, 5, QStringLiteral("frmLogin"), QStringLiteral("suEntrar"), kWhen);
        }
        EXPECT_FALSE(escrito);
        // The size must be back to antes, so no partial record may stay in the file. On failure,
        // the streamed message shows the bytes that were left.
        EXPECT_EQ(QFileInfo(log).size(), antes) << test::readAll(log).mid(int(antes)).toStdString();
        // With room again the next record goes in whole.
        EXPECT_TRUE(core::ErrorLog::append(log, 5, QStringLiteral("frmLogin"), QStringLiteral("suEntrar"), kWhen));
        // The retry starts with a full record's opening, so the cut-off write left nothing in
        // front of it.
        EXPECT_TRUE(test::readAll(log).mid(int(antes)).startsWith("\r\n\r\n*Begin Error\r\n"));
    }
}

TEST(ErrorLog, LongProcedureNameIsCutInTheRecordButShownWholeInTheBox)
{
    test::TempHome home;
    platform::ScriptedDialogs dialogs;
    // The name is 250 characters long. The log line keeps only the first 200, while the box shows
    // all 250.
    const QString name(250, QLatin1Char('p'));
    core::TrataErro(13, QStringLiteral("ModFuncs"), name);
    // The log is decoded from Cp1252 so it can be searched with QString values.
    const QString log = platform::fromCp1252(test::readAll(core::Folders::errorLog()));
    EXPECT_TRUE(
        log.contains(QStringLiteral("*    Procedure|") + QString(200, QLatin1Char('p')) + QStringLiteral("\r\n")));
    EXPECT_FALSE(log.contains(QString(201, QLatin1Char('p'))));
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("ModFuncs - ") + name + QStringLiteral("\r\n")));
}

TEST(ErrorLog, FullLogStillShowsTheBoxAndAnUnwritableFolderLosesOnlyTheRecord)
{
    test::TempHome home;
    platform::ScriptedDialogs dialogs;
    // 809601 bytes is the first length at which append adds nothing, so the size stays unchanged
    // while the box is still shown.
    fillTo(core::Folders::errorLog(), 809601);
    core::TrataErro(53, QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(QFileInfo(core::Folders::errorLog()).size(), 809601);
    EXPECT_EQ(dialogs.boxes().size(), 1);

    // report/ERRO.LOG is a folder: the record cannot be written, nothing fails.
    test::TempHome other;
    // A directory now stands at the log's path, so the log cannot be opened as a file. TrataErro
    // still shows its box, bringing the count to two.
    QDir().mkpath(core::Folders::errorLog());
    core::TrataErro(53, QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(dialogs.boxes().size(), 2);
}

TEST(ErrorTrap, ReportsEachFailingStatementAndGoesOn)
{
    test::TempHome home;
    platform::ScriptedDialogs dialogs;
    // The trap's module and procedure go into the report of every failure it catches.
    core::ErrorTrap trap(QStringLiteral("frmMainDaemon"), QStringLiteral("Form_Load"));
    QStringList ran;
    trap([&] { ran << "1"; });
    // The Failure is caught and reported inside the call, so the third statement still runs.
    trap([&] { throw platform::Failure(platform::kErrPathNotFound); });
    trap([&] { ran << "3"; });
    // A failing test of a conditional goes on into its true branch.
    EXPECT_TRUE(trap.test([]() -> bool { throw platform::Failure(13); }));
    EXPECT_FALSE(trap.test([] { return false; }));
    EXPECT_EQ(ran, (QStringList{"1", "3"}));
    // Only the two thrown failures count. A test that simply returns false is not a failure.
    EXPECT_EQ(trap.failures(), 2);
    ASSERT_EQ(dialogs.boxes().size(), 2);
    // The first box ends with module and procedure, then 76 and its description, so
    // kErrPathNotFound is reported as 76.
    EXPECT_TRUE(
        dialogs.texts().at(0).endsWith(QStringLiteral("frmMainDaemon - Form_Load\r\n76 - Caminho não encontrado")));
}
