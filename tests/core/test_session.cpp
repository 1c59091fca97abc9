// The login session against the loopback portal: the exact requests, the
// stored keys shared with the sibling programs, confirmation, expiry and
// every kind of bad answer.
#include "core/ErrorTrap.h"
#include "core/Folders.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "platform/Regional.h"
#include "support/LoopbackPortal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>

#include <atomic>

using namespace zv;
using core::classAmbiente;

namespace {

// Paths the loopback portal answers on: the login, its confirmation and the reachability check
// that Internet() asks for. Tests register answers under these paths, and portal.targets() lists
// each request made, with a leading slash and its query.
const QString kLogin = QStringLiteral("printer/printer_login_b.asp");
const QString kConfirma = QStringLiteral("printer/printer_login_conf_b.asp");
const QString kAlcance = QStringLiteral("printer/printer_login.asp");

// Reads a key from the Autenticacao section. The default "<missing>" tells a key never written
// apart from one written empty, and a cleared session shows here as QString(), not "<missing>".
QString stored(const char* key, const QString& padrao = QStringLiteral("<missing>"))
{
    return core::Settings::read(core::Secao::Autenticacao, QLatin1String(key), padrao);
}

// Writes a key as another program would, so a test can plant a session that classAmbiente finds on
// its next Logado or Inicia.
void store(const char* key, const QString& value)
{
    core::Settings::write(core::Secao::Autenticacao, QLatin1String(key), value);
}

using test::crlf;

// Each test gets its own temporary home, a portal on the loopback interface and scripted dialogs.
// The clock that classAmbiente reads is the member agora, so a test moves time by assigning to it.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads agora on each call, so later changes to agora take effect without
        // setting the clock again.
        platform::Clock::set([this] { return agora; });
    }

    // Today's date in the regional short format, the form the portal date takes in both answers;
    // the cases with a portal date one or two days off show that such an answer is refused.
    QString hoje() const { return platform::Regional::shortDate(agora.date()); }

    // A well-formed login answer of fifteen lines. By index: 1 is the session (4711), 3 the user
    // name, 4 to 6 the FTP server, user and password, 7 the office name, 8 the login id (33), 9
    // the office id (21), 10 the logo, 11 the portal date, 13 the logo type and 14 the
    // administrator value (2). Tests break single lines by these indexes. An empty data gives
    // today.
    QStringList loginLines(const QString& data = {}) const
    {
        return {QStringLiteral("Zorvelanta Printer"),
                QStringLiteral("4711"),
                QStringLiteral("x"),
                QStringLiteral("Maria Souza"),
                QStringLiteral("ftp.exemplo"),
                QStringLiteral("ftpuser"),
                QStringLiteral("ftpsenha"),
                QStringLiteral("Escritório Central"),
                QStringLiteral("33"),
                QStringLiteral("21"),
                QStringLiteral("logo21.gif"),
                data.isEmpty() ? hoje() : data,
                QStringLiteral("0"),
                QStringLiteral("gif"),
                QStringLiteral("2")};
    }

    // A confirmation answer of five lines: program name, portal date, then an FTP server, user and
    // password that replace those from the login, which is how tests see that a confirmation was
    // taken.
    QByteArray confirmAnswer(const QString& data = {}) const
    {
        return crlf({QStringLiteral("Zorvelanta Printer"), data.isEmpty() ? hoje() : data,
                     QStringLiteral("ftp2.exemplo"), QStringLiteral("u2"), QStringLiteral("s2")});
    }

    // Logs in through the portal and leaves the record empty.
    void logIn(classAmbiente& a, qint16 tlogin = 5)
    {
        // The confirmation answer is registered as well because Autentica sends only the login;
        // the Logado call below sends the confirmation.
        portal.setAnswer(kLogin, crlf(loginLines()));
        portal.setAnswer(kConfirma, confirmAnswer());
        ASSERT_TRUE(a.Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), tlogin));
        ASSERT_TRUE(a.Logado()); // confirms the new "LastLog"
        // Clearing drops both the answers and the recorded requests, so the test that follows sees
        // only its own requests, and a path with no answer gets an error page.
        portal.clear();
    }

    test::TempHome home;
    test::LoopbackPortal portal;
    platform::ScriptedDialogs dialogs;
    QDateTime agora{QDate(2026, 12, 11), QTime(10, 0, 0)};
};

} // namespace

TEST_F(SessionTest, LoginSendsTrimmedUpperCaseNamesAndThePasswordIntactAndStoresTheSession)
{
    // Characters that must be escaped in a query, plus ç. The expected target shows the encoding:
    // & becomes %26, space %20, + %2B, # %23 and % %25, while | and the double quote pass as they
    // are, and ç becomes the single byte %E7, so the query is in Windows-1252, not UTF-8.
    const QString senha = QStringLiteral("Ab&c d+e#f%|\"ç");
    portal.setAnswer(kLogin, crlf(loginLines()));
    classAmbiente a;
    a.Inicia(true, QString());
    // A message left from an earlier failure; the check after the login shows that a successful
    // login leaves it as it was.
    a.MensagemErro = QStringLiteral("falha anterior");

    // Domain and login are trimmed and upper-cased ("ESCRITÓRIO X", with Ó sent as %D3). The
    // expected psw value shows the spaces around the password dropped too, while its inner
    // characters reach the portal unchanged.
    ASSERT_TRUE(a.Autentica(QStringLiteral("  escritório x "), QStringLiteral(" maria "),
                            QStringLiteral(" ") + senha + QStringLiteral(" "), 5));
    EXPECT_EQ(portal.targets(),
              QStringList{QStringLiteral("/printer/printer_login_b.asp?log=MARIA"
                                         "&psw=Ab%26c%20d%2Be%23f%25|\"%E7&dom=ESCRIT%D3RIO%20X")});
    EXPECT_EQ(a.Erro(), QStringLiteral("falha anterior"));

    // What the login writes for the sibling programs. TLogin keeps the code passed to Autentica,
    // and LastLog is the clock at the login in the regional general format, here 11/12/2026
    // 10:00:00.
    const struct {
        const char* key;
        QString value;
    } keys[] = {
        {"Sessao", QStringLiteral("4711")},
        {"Dominio", QStringLiteral("ESCRITÓRIO X")},
        {"Login", QStringLiteral("MARIA")},
        {"Login_ID", QStringLiteral("33")},
        {"Admin", QStringLiteral("2")},
        {"Escritorio_ID", QStringLiteral("21")},
        {"Escritorio", QStringLiteral("Escritório Central")},
        {"TLogin", QStringLiteral("5")},
        {"LastLog", QStringLiteral("11/12/2026 10:00:00")},
        {"Usuario", QStringLiteral("Maria Souza")},
        {"Logo", QStringLiteral("logo21.gif")},
        {"TpLogo", QStringLiteral("gif")},
    };
    for (const auto& k : keys)
        EXPECT_EQ(stored(k.key), k.value) << k.key;

    const core::SessaoPortal& s = a.sessao();
    EXPECT_TRUE(s.LogadoFlag);
    EXPECT_EQ(s.lngSessao, 4711);
    EXPECT_EQ(s.lngLogin_ID, 33);
    EXPECT_EQ(s.lngID_Contador, 21);
    EXPECT_EQ(s.lngAdmin, 2);
    EXPECT_EQ(s.ServidorFtp, QStringLiteral("ftp.exemplo"));
    EXPECT_EQ(s.SenhaFtp, QStringLiteral("ftpsenha"));
    // Code 5 gives 604800 seconds (7 × 24 × 3600), and the validity is the login time plus that
    // length.
    EXPECT_EQ(s.DuracaoSegundos, 604800);
    EXPECT_EQ(s.ValidadeSessao, agora.addSecs(604800));
    EXPECT_EQ(a.TLogin(), 0); // left for the confirmation to read back
    EXPECT_FALSE(s.bDebug);

    // The password is neither stored nor kept in the record of the last URL.
    EXPECT_FALSE(a.UltimaURL.contains(QStringLiteral("Ab%26c")));
    // Every file under the temporary home is searched for the password, both as typed and
    // percent-encoded; the test fails if either form is found in any file.
    QDirIterator files(home.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QByteArray content = test::readAll(files.next());
        EXPECT_FALSE(content.contains("Ab&c")) << files.filePath().toStdString();
        EXPECT_FALSE(content.contains("Ab%26c")) << files.filePath().toStdString();
    }
}

TEST_F(SessionTest, NextLogadoConfirmsTheNewLoginOnceThenAnswersFromTheConfirmedState)
{
    classAmbiente a;
    a.Inicia(true, QString());
    portal.setAnswer(kLogin, crlf(loginLines()));
    portal.setAnswer(kConfirma, confirmAnswer());
    ASSERT_TRUE(a.Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 2));
    portal.clear();
    // Registered again because clear() removed it along with the recorded login request.
    portal.setAnswer(kConfirma, confirmAnswer());

    // Five seconds on, the first Logado sends the confirmation with the session as s and the login
    // id as l, reads back TLogin 2, takes the FTP server from the answer and moves LastLog to
    // 10:00:05.
    agora = agora.addSecs(5);
    EXPECT_TRUE(a.Logado());
    EXPECT_EQ(portal.targets(), QStringList{QStringLiteral("/printer/printer_login_conf_b.asp?s=4711&l=33")});
    EXPECT_EQ(a.TLogin(), 2);
    EXPECT_EQ(a.sessao().ServidorFtp, QStringLiteral("ftp2.exemplo"));
    EXPECT_EQ(stored("LastLog"), QStringLiteral("11/12/2026 10:00:05"));

    // Once confirmed, later calls answer from the stored state: a minute on, two more calls add no
    // request.
    agora = agora.addSecs(60);
    EXPECT_TRUE(a.Logado());
    EXPECT_TRUE(a.Logado());
    EXPECT_EQ(portal.targets().size(), 1);
}

TEST_F(SessionTest, RefusedLoginClearsTheStoredSessionWithTheRightSentence)
{
    // A login answer whose portal date is tomorrow instead of today.
    QStringList offDate = loginLines(platform::Regional::shortDate(agora.date().addDays(1)));
    // A refusal code returns the lines after it as the message, joined with CRLF when there are
    // two; any other answer gives "Login Incorreto!", and a portal date on another day gives its
    // own sentence.
    const struct {
        const char* name;
        QByteArray answer; // empty: page not served (an HTML error page)
        QString message;
    } cases[] = {
        {"portal code", crlf({QStringLiteral("1"), QStringLiteral("Senha inválida para o domínio")}),
         QStringLiteral("Senha inválida para o domínio")},
        {"code with two lines", crlf({QStringLiteral("3"), QStringLiteral("Usuário"), QStringLiteral("bloqueado")}),
         QStringLiteral("Usuário\r\nbloqueado")},
        {"html error page", QByteArray(), QStringLiteral("Login Incorreto!")},
        {"other text", "Servidor ocupado", QStringLiteral("Login Incorreto!")},
        {"portal date one day off", crlf(offDate), QStringLiteral("Data do computador divergente!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        portal.clear();
        // Only non-empty answers are registered; for the error-page case the path has no answer
        // after clear().
        if (!c.answer.isEmpty())
            portal.setAnswer(kLogin, c.answer);
        // A session stored beforehand, to show that each refusal writes both keys empty instead of
        // leaving the old values.
        store("Sessao", QStringLiteral("77"));
        store("Login_ID", QStringLiteral("78"));
        classAmbiente a;
        a.Inicia(true, QString());
        EXPECT_FALSE(a.Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 1));
        EXPECT_EQ(a.Erro(), c.message);
        EXPECT_EQ(stored("Sessao"), QString());
        EXPECT_EQ(stored("Login_ID"), QString());
        EXPECT_EQ(a.sessao().lngSessao, 0);
        EXPECT_EQ(a.sessao().lngLogin_ID, 0);
        EXPECT_FALSE(a.Logado());
        // The refused login is the only request: Logado answers false without asking the portal.
        EXPECT_EQ(portal.targets().size(), 1);
    }
}

TEST_F(SessionTest, LoginWithoutAPortalAnswersIncorrectLogin)
{
    QString closed;
    {
        // A portal that is created and then destroyed leaves a base URL where nothing listens any
        // more; the environment variable points classAmbiente at it.
        test::LoopbackPortal gone;
        closed = gone.baseUrl();
    }
    qputenv("ZORVELANTA_PORTAL", closed.toLatin1());
    classAmbiente a;
    a.Inicia(true, QString());
    // A connection that cannot be made is reported like a refused login, and TemInternet is left
    // false.
    EXPECT_FALSE(a.Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 1));
    EXPECT_EQ(a.Erro(), QStringLiteral("Login Incorreto!"));
    EXPECT_FALSE(a.sessao().TemInternet);
}

TEST_F(SessionTest, BrokenLoginAnswerFailsTowardsTheCallerWithNoSessionLeft)
{
    // Four answers that cannot be read: one line short, a session that is not a number, 31
    // February and an empty administrator value.
    QStringList shortAnswer = loginLines();
    shortAnswer.removeLast();
    QStringList badNumber = loginLines();
    badNumber[1] = QStringLiteral("abc");
    QStringList badDate = loginLines(QStringLiteral("31/02/2026"));
    QStringList badAdmin = loginLines();
    badAdmin[14] = QString();
    const struct {
        const char* name;
        QStringList lines;
        int number;
    } cases[] = {
        {"14 lines", shortAnswer, platform::kErrSubscript},
        {"session not a number", badNumber, platform::kErrTypeMismatch},
        {"date that does not exist", badDate, platform::kErrTypeMismatch},
        {"empty administrator value", badAdmin, platform::kErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        portal.setAnswer(kLogin, crlf(c.lines));
        store("Sessao", QStringLiteral("77"));
        classAmbiente a;
        a.Inicia(true, QString());
        // Autentica raises platform::Failure with the error number of the case instead of
        // returning false; the checks after the catch show the stored and in-memory session
        // already cleared when it does.
        try {
            a.Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 1);
            // Reached only when the call returned without raising.
            ADD_FAILURE() << "no failure raised";
        } catch (const platform::Failure& f) {
            EXPECT_EQ(f.number(), c.number);
        }
        EXPECT_EQ(stored("Sessao"), QString());
        EXPECT_EQ(stored("Login_ID"), QString());
        EXPECT_EQ(a.sessao().lngSessao, 0);
        EXPECT_FALSE(a.sessao().LogadoFlag);
        EXPECT_FALSE(a.Logado());
    }

    // The login window's trap reports it and goes on.
    classAmbiente a;
    a.Inicia(true, QString());
    // Named after the login window and its button handler. trap runs the call, returns false when
    // the call raised and counts the failure. The portal still serves the last case's answer, the
    // one with the empty administrator value.
    core::ErrorTrap trap(QStringLiteral("frmLogin"), QStringLiteral("cmdEntrar_Click"));
    EXPECT_FALSE(trap([&] { a.Autentica(QStringLiteral("e"), QStringLiteral("l"), QStringLiteral("p"), 1); }));
    EXPECT_EQ(trap.failures(), 1);
}

TEST_F(SessionTest, SessionStoredByAnotherProgramIsConfirmedOnce)
{
    classAmbiente a;
    a.Inicia(true, QString());
    store("Sessao", QStringLiteral("900"));
    store("Login_ID", QStringLiteral("55"));
    store("Usuario", QStringLiteral("João"));
    store("Escritorio_ID", QStringLiteral("8"));
    store("Escritorio", QStringLiteral("Outro"));
    store("TLogin", QStringLiteral("3"));
    portal.setAnswer(kConfirma, confirmAnswer());

    // The first call finds the session another program stored, sends one confirmation and still
    // answers false; the next call answers true from the confirmed state without a request.
    EXPECT_FALSE(a.Logado());
    EXPECT_EQ(portal.targets(), QStringList{QStringLiteral("/printer/printer_login_conf_b.asp?s=900&l=55")});
    // Requests carry the program name as their User-Agent.
    EXPECT_EQ(portal.requestHeaders().front().value(QStringLiteral("User-Agent")),
              QStringLiteral("Zorvelanta Printer"));
    EXPECT_TRUE(a.Logado());
    EXPECT_EQ(portal.targets().size(), 1);
    // The names and the office id come from the stored keys, the FTP user from the confirmation
    // answer.
    EXPECT_EQ(a.Usuario(), QStringLiteral("João"));
    EXPECT_EQ(a.Escritorio(), QStringLiteral("Outro"));
    EXPECT_EQ(a.sessao().lngID_Contador, 8);
    EXPECT_EQ(a.TLogin(), 3);
    EXPECT_EQ(a.sessao().UsuarioFtp, QStringLiteral("u2"));
}

TEST_F(SessionTest, ConfirmationRefusalsAndUnusableAnswers)
{
    const QString offDay = platform::Regional::shortDate(agora.date().addDays(-1));
    // Per case: the confirmation answer, the message and the stored Sessao expected after the
    // call, whether debug is on, and how many boxes appear. A refusal with 2 gives its sentence
    // and keeps the stored session, a portal date on another day clears it, and unusable answers
    // change neither the message nor the session. Only with debug on is the page shown in a box.
    // The date in the short answer is today's, so only its line count makes it unusable.
    const struct {
        const char* name;
        QByteArray answer;
        QString message; // MensagemErro after the call
        QString sessao;  // stored "Sessao" after the call
        bool debug;
        int boxes;
    } cases[] = {
        {"refused with 2", crlf({QStringLiteral("2"), QStringLiteral("Sessão encerrada pelo portal")}),
         QStringLiteral("Sessão encerrada pelo portal"), QStringLiteral("900"), false, 0},
        {"portal date off", confirmAnswer(offDay), QStringLiteral("Data do computador divergente!"), QString(), false,
         0},
        {"too few lines", crlf({QStringLiteral("Zorvelanta Printer"), QStringLiteral("11/12/2026")}),
         QStringLiteral("antes"), QStringLiteral("900"), false, 0},
        {"date that does not read", confirmAnswer(QStringLiteral("amanhã")), QStringLiteral("antes"),
         QStringLiteral("900"), false, 0},
        {"error page, debug off", "<html>500</html>", QStringLiteral("antes"), QStringLiteral("900"), false, 0},
        {"error page, debug on", "<html>500</html>", QStringLiteral("antes"), QStringLiteral("900"), true, 1},
        {"code without its sentence", "1", QStringLiteral("antes"), QStringLiteral("900"), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        portal.clear();
        portal.setAnswer(kConfirma, c.answer);
        store("Sessao", QStringLiteral("900"));
        store("Login_ID", QStringLiteral("55"));
        classAmbiente a;
        a.Inicia(true, QString());
        // bDebug is written through the reference sessao() returns, before the call that confirms.
        a.sessao().bDebug = c.debug;
        // A known message, so a case that leaves it untouched can be told apart.
        a.MensagemErro = QStringLiteral("antes");
        EXPECT_FALSE(a.Logado()); // takes the stored session and confirms it
        EXPECT_FALSE(a.sessao().LogadoFlag);
        EXPECT_EQ(a.Erro(), c.message);
        EXPECT_EQ(stored("Sessao"), c.sessao);
        EXPECT_EQ(dialogs.boxes().size(), c.boxes);
        if (c.boxes) {
            // The box shows "Erro:" and the page text after a CRLF, under the program's title.
            EXPECT_EQ(dialogs.boxes().front().text, QStringLiteral("Erro:\r\n<html>500</html>"));
            EXPECT_EQ(dialogs.boxes().front().title, QStringLiteral("Zorvelanta Printer"));
        }
        EXPECT_EQ(portal.targets().size(), 1);
    }
}

TEST_F(SessionTest, LogOffKeepsTheNamesAndNeedsNoRequest)
{
    classAmbiente a;
    a.Inicia(true, QString());
    logIn(a);
    // LogOff writes "0" into Sessao and Login_ID, not empty values, keeps Dominio and Login
    // ("ESC", "MARIA") and sends nothing to the portal.
    a.LogOff();
    EXPECT_EQ(stored("Sessao"), QStringLiteral("0"));
    EXPECT_EQ(stored("Login_ID"), QStringLiteral("0"));
    EXPECT_EQ(stored("Dominio"), QStringLiteral("ESC"));
    EXPECT_EQ(stored("Login"), QStringLiteral("MARIA"));
    // Neither call confirms anything, so no request is made.
    EXPECT_FALSE(a.Logado());
    EXPECT_FALSE(a.Logado());
    EXPECT_TRUE(portal.targets().isEmpty());
}

TEST_F(SessionTest, ExpiredSessionInMonitorModeLastsThirtyMonthsMore)
{
    classAmbiente a;
    a.Inicia(true, QString());
    logIn(a, 1); // 30 minutes, confirmed at 10:00:00
    const QDateTime validade = a.sessao().ValidadeSessao;
    // Code 1 is 1800 seconds, so the validity is 10:30:00.
    ASSERT_EQ(validade, agora.addSecs(1800));
    // In this mode a session past its validity still counts until 30 months after it. One second
    // short of that mark is logged in; the mark itself and later answer false with "Login
    // expirado!". None of this asks the portal.
    const struct {
        QDateTime at;
        bool logado;
    } cases[] = {
        {validade.addSecs(-1), true},    {validade.addSecs(3600), true},  {validade.addMonths(30).addSecs(-1), true},
        {validade.addMonths(30), false}, {validade.addMonths(31), false},
    };
    for (const auto& c : cases) {
        agora = c.at;
        // Cleared each time so that the message checked is the one this call leaves.
        a.MensagemErro.clear();
        EXPECT_EQ(a.Logado(), c.logado) << c.at.toString().toStdString();
        EXPECT_EQ(a.Erro(), c.logado ? QString() : QStringLiteral("Login expirado!"));
    }
    EXPECT_TRUE(portal.targets().isEmpty());
}

TEST_F(SessionTest, PublishingModeLogsInWithAWorkingCopyAndNeverExpires)
{
    // A printed file whose name holds a '#'.
    const QString printed = home.writeFile(QStringLiteral("impressos/Nota #1.pdf"), "%PDF-1.4");
    classAmbiente a;
    // Inicia with false and a file starts publishing mode.
    ASSERT_TRUE(a.Inicia(false, printed));
    logIn(a, 1);
    // The login copies the printed file into the processing folder, with the '#' in its name
    // replaced by '_'.
    EXPECT_EQ(a.arquivo(), core::Folders::proc() + QStringLiteral("/Nota _1.pdf"));
    EXPECT_EQ(test::readAll(a.arquivo()), QByteArray("%PDF-1.4"));
    // Forty months on, past the 30 months allowed in monitor mode, the session still counts.
    agora = agora.addMonths(40);
    EXPECT_TRUE(a.Logado());
}

TEST_F(SessionTest, FailedWorkingCopyRefusesTheLoginWithItsOwnSentence)
{
    const QString printed = home.writeFile(QStringLiteral("impressos/doc.pdf"), "%PDF");
    classAmbiente a;
    ASSERT_TRUE(a.Inicia(false, printed));
    QFile::remove(printed); // gone before the copy
    portal.setAnswer(kLogin, crlf(loginLines()));
    // The portal answer is good and only the copy fails; the login is refused with the capture
    // sentence and no session is stored.
    EXPECT_FALSE(a.Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 1));
    EXPECT_EQ(a.Erro(), QStringLiteral("Não foi possível capturar a impressão!"));
    EXPECT_EQ(stored("Sessao"), QString());
    EXPECT_FALSE(a.sessao().LogadoFlag);
}

TEST_F(SessionTest, InternetCountsAnAnswerBeginningWithZero)
{
    // Reachable only when the answer starts with the character 0: "0" and "0\r\nok" count, while
    // "1", an empty answer and " 0" with a leading space do not.
    const struct {
        QByteArray answer;
        bool reachable;
    } cases[] = {{"0", true}, {"0\r\nok", true}, {"1", false}, {"", false}, {" 0", false}};
    // One object for all cases: each call asks again with exactly one request and overwrites
    // TemInternet.
    classAmbiente a;
    for (const auto& c : cases) {
        portal.clear();
        portal.setAnswer(kAlcance, c.answer);
        EXPECT_EQ(a.Internet(), c.reachable) << c.answer.toStdString();
        EXPECT_EQ(a.sessao().TemInternet, c.reachable);
        EXPECT_EQ(portal.targets(), QStringList{QStringLiteral("/printer/printer_login.asp")});
    }
}

TEST_F(SessionTest, StartUpConfirmsAStoredSessionStillWithinItsLength)
{
    // A stored session last logged 1700, 1800 or 1801 seconds ago with TLogin 1 (1800 seconds). Up
    // to and including 1800 s the start confirms it with one request; past that no request is
    // made. A refusal with 2 keeps the stored keys, and a portal date two days off clears them.
    const struct {
        const char* name;
        qint64 lastLogAgo; // seconds before now
        QByteArray answer;
        int requests;
        bool logado;
        QString sessao, loginId; // stored afterwards
    } cases[] = {
        {"valid, confirmed", 1700, confirmAnswer(), 1, true, QStringLiteral("321"), QStringLiteral("12")},
        {"valid, refused with 2", 1700, crlf({QStringLiteral("2"), QStringLiteral("Sessão expirada")}), 1, false,
         QStringLiteral("321"), QStringLiteral("12")},
        {"valid, portal date off", 1700, confirmAnswer(platform::Regional::shortDate(agora.date().addDays(2))), 1,
         false, QString(), QString()},
        {"exactly at its length", 1800, confirmAnswer(), 1, true, QStringLiteral("321"), QStringLiteral("12")},
        {"past its length", 1801, confirmAnswer(), 0, false, QStringLiteral("321"), QStringLiteral("12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        portal.clear();
        portal.setAnswer(kConfirma, c.answer);
        store("Sessao", QStringLiteral("321"));
        store("Login_ID", QStringLiteral("12"));
        store("TLogin", QStringLiteral("1"));
        store("Admin", QStringLiteral("0"));
        store("Escritorio_ID", QStringLiteral("21"));
        // LastLog in the regional general format, the form the login itself stores.
        store("LastLog", platform::Regional::generalDate(agora.addSecs(-c.lastLogAgo)));
        classAmbiente a;
        // Inicia answers false in every case, confirmed or not; LogadoFlag carries the result.
        EXPECT_FALSE(a.Inicia(true, QString()));
        EXPECT_EQ(a.sessao().LogadoFlag, c.logado);
        EXPECT_EQ(portal.targets().size(), c.requests);
        if (c.requests) {
            EXPECT_EQ(portal.targets().front(), QStringLiteral("/printer/printer_login_conf_b.asp?s=321&l=12"));
        }
        EXPECT_EQ(stored("Sessao"), c.sessao);
        EXPECT_EQ(stored("Login_ID"), c.loginId);
    }
}

// A portal that gives nothing back: the Monitor asks Logado every 5 s, and
// the failed confirmation is tried again after 10 s, 20 s, 40 s ..., not at
// every call.
TEST_F(SessionTest, FailedReconfirmationWaitsAGrowingPauseBeforeTheNextTry)
{
    classAmbiente a;
    a.Inicia(true, QString());
    store("Sessao", QStringLiteral("900"));
    store("Login_ID", QStringLiteral("55"));
    store("Escritorio_ID", QStringLiteral("8"));
    store("TLogin", QStringLiteral("3"));
    // Every confirmation gets an empty answer and fails.
    portal.setAnswer(kConfirma, QByteArray());
    const QDateTime inicio = agora;
    // Moves the clock in 5 s steps from where the last run stopped up to the given second, calls
    // Logado at each step and returns the seconds at which a request went out. The clock ends 5 s
    // past the last step, so a later run goes on from there.
    const auto pedidosAte = [&](int ate) {
        QList<int> momentos;
        for (int s = int(inicio.secsTo(agora)); s <= ate; s += 5) {
            agora = inicio.addSecs(s);
            const qsizetype antes = portal.targets().size();
            EXPECT_FALSE(a.Logado()) << s;
            if (portal.targets().size() > antes)
                momentos << s;
        }
        agora = agora.addSecs(5);
        return momentos;
    };
    // The pause after each failure doubles: 10, 20, 40, 80 and 160 s between the tries at 0, 10,
    // 30, 70, 150 and 310. The next pause is 320 s, which puts the next try at 630.
    EXPECT_EQ(pedidosAte(605), (QList<int>{0, 10, 30, 70, 150, 310}));

    // The portal answers again: the next try (320 s after the last) confirms,
    // and then nothing more is asked.
    portal.setAnswer(kConfirma, confirmAnswer());
    // At 625, 315 s after the last try, the pause has not run out and no request is made.
    agora = inicio.addSecs(625);
    EXPECT_FALSE(a.Logado());
    agora = inicio.addSecs(630);
    EXPECT_TRUE(a.Logado());
    EXPECT_TRUE(a.Logado());
    // Six failed tries and the one that confirmed.
    EXPECT_EQ(portal.targets().size(), 7);

    // A session another program stores anew is tried at once, pause or not.
    portal.clear();
    portal.setAnswer(kConfirma, QByteArray());
    // A new Sessao is tried on the next call even while the last failure's pause runs. The call 5
    // s later falls inside the new 10 s pause and asks nothing.
    store("Sessao", QStringLiteral("901"));
    EXPECT_FALSE(a.Logado());
    agora = agora.addSecs(5);
    EXPECT_FALSE(a.Logado());
    EXPECT_EQ(portal.targets().size(), 1);
    // Storing LastLog anew counts the same way and brings an immediate try.
    store("LastLog", platform::Regional::generalDate(agora));
    EXPECT_FALSE(a.Logado());
    EXPECT_EQ(portal.targets().size(), 2);
}

// A portal that holds each request for a minute before it gives up: the
// pause after each failure is at least four times that wait, so the windows
// wait on the portal at most a fifth of the time.
TEST_F(SessionTest, APortalThatHoldsEachRequestHoldsTheWindowsAtMostAFifthOfTheTime)
{
    classAmbiente a;
    a.Inicia(true, QString());
    store("Sessao", QStringLiteral("900"));
    store("Login_ID", QStringLiteral("55"));
    // Each confirmation moves the clock on by 60 s before it returns, as if the request had been
    // held that long, and then fails with an empty answer.
    portal.setHandler(kConfirma, [&](const QString&) {
        agora = agora.addSecs(60); // the request returns a minute later
        return QByteArray();
    });
    const QDateTime inicio = agora;
    qint64 esperando = 0;
    QList<qint64> inicios;
    // One hour of polls every 5 s. inicios collects the second at which each request starts, and
    // esperando the seconds spent inside requests.
    while (inicio.secsTo(agora) < 3600) {
        const qsizetype antes = portal.targets().size();
        const QDateTime chamada = agora;
        EXPECT_FALSE(a.Logado());
        if (portal.targets().size() > antes) {
            inicios << inicio.secsTo(chamada);
            esperando += chamada.secsTo(agora);
        }
        agora = agora.addSecs(5); // the Monitor's next poll
    }
    // Tries start 300 s apart five times (60 s held plus a 240 s pause, four times the wait), then
    // 380 s apart once and 660 s apart twice. Nine requests of 60 s make 540 s of waiting, and 540
    // × 5 = 2700 fits in the hour.
    EXPECT_EQ(inicios, (QList<qint64>{0, 300, 600, 900, 1200, 1500, 1880, 2540, 3200}));
    EXPECT_LE(esperando * 5, inicio.secsTo(agora));
}

TEST_F(SessionTest, EveryPortalRequestShowsTheHourglass)
{
    // Set from inside the request handler to the busy depth at that moment: 1 while the request is
    // pending, and back to 0 once Internet() returns. The value -1 shows a handler that never ran.
    std::atomic<int> ampulheta{-1};
    portal.setHandler(kAlcance, [&](const QString&) {
        ampulheta = dialogs.busyDepth();
        return QByteArray("0");
    });
    classAmbiente a;
    EXPECT_TRUE(a.Internet());
    EXPECT_EQ(ampulheta, 1);
    EXPECT_EQ(dialogs.busyDepth(), 0);
}

TEST_F(SessionTest, AnswersThatBrokeOffAreNeverTakenForTheSession)
{
    // A login answer complete in its first fourteen lines but cut inside the
    // last: no session, the sentence says the connection was interrupted.
    const QByteArray login = crlf(loginLines());
    const QString interrompida = QStringLiteral("A conexão com o portal foi interrompida antes do fim da resposta.");
    // The login body is sent one byte short of the length announced for it, so its last line is
    // cut.
    portal.setCutShort(kLogin, login.left(login.size() - 1), login.size());
    store("Sessao", QStringLiteral("77"));
    classAmbiente a;
    a.Inicia(true, QString());
    EXPECT_FALSE(a.Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 1));
    EXPECT_EQ(a.Erro(), interrompida);
    EXPECT_EQ(a.sessao().lngSessao, 0);
    EXPECT_EQ(stored("Sessao"), QString());

    // A confirmation cut short confirms nothing and leaves the session as it
    // was, for the next confirmation.
    logIn(a);
    const QByteArray confirma = confirmAnswer();
    portal.setCutShort(kConfirma, confirma.left(confirma.size() - 3), confirma.size());
    // A LastLog stored anew, so the next Logado confirms again.
    store("LastLog", QStringLiteral("01/01/2020"));
    EXPECT_FALSE(a.Logado());
    EXPECT_FALSE(a.sessao().LogadoFlag);
    EXPECT_EQ(a.Erro(), interrompida);
    // The session, and the FTP server from the earlier confirmation, stay as they were.
    EXPECT_EQ(a.sessao().lngSessao, 4711);
    EXPECT_EQ(stored("Sessao"), QStringLiteral("4711"));
    EXPECT_EQ(a.sessao().ServidorFtp, QStringLiteral("ftp2.exemplo"));
}

TEST_F(SessionTest, StartUpConfirmationAgainstASilentPortalEndsWithinSeconds)
{
    // The confirmation request is taken but left without an answer.
    portal.setSilent(kConfirma);
    store("Sessao", QStringLiteral("321"));
    store("Login_ID", QStringLiteral("12"));
    store("TLogin", QStringLiteral("1"));
    store("Admin", QStringLiteral("0"));
    store("Escritorio_ID", QStringLiteral("21"));
    // A session one minute old, within the 1800 s of TLogin 1, so Inicia sends its confirmation.
    store("LastLog", platform::Regional::generalDate(agora.addSecs(-60)));
    QElapsedTimer relogio;
    relogio.start();
    classAmbiente a;
    EXPECT_FALSE(a.Inicia(true, QString()));
    // A bound, not a speed: the capture used to wait a whole minute here.
    EXPECT_LT(relogio.elapsed(), 15000);
    // One request and no session confirmed, but the stored session number is still loaded.
    EXPECT_EQ(portal.targets().size(), 1);
    EXPECT_FALSE(a.sessao().LogadoFlag);
    EXPECT_EQ(a.sessao().lngSessao, 321);
}

TEST(DuracaoSessao, CodesToSeconds)
{
    // Codes 1 to 5 give 30 minutes, 1 hour, 4 hours, 1 day and 7 days in seconds; any other code,
    // below or above that range, gives 0.
    const std::pair<qint16, qint32> cases[]
        = {{1, 1800}, {2, 3600}, {3, 14400}, {4, 86400}, {5, 604800}, {0, 0}, {6, 0}, {-1, 0}};
    for (const auto& [code, seconds] : cases)
        EXPECT_EQ(core::SessaoPortal::DuracaoSessao(code), seconds) << code;
}
