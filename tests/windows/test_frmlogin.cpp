// The login window as a person uses it, every box answered in advance and
// the portal a loopback server: the checks before any request, a rejection,
// a login, Enter in the password box, the closing question and the two
// presentations of its commands.
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/DialogService.h"
#include "support/WindowFixture.h"
#include "ui/ButtonFace.h"
#include "ui/CommandBar.h"
#include "windows/frmLogin.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace zv;
using platform::Answer;
using platform::Icon;

namespace {

// The login request is sent to "/" followed by kLoginPage, as pagesAsked confirms after a login.
// kConfirmPage is answered as well for an accepted login.
const QString kLoginPage = QStringLiteral("printer/printer_login_b.asp");
const QString kConfirmPage = QStringLiteral("printer/printer_login_conf_b.asp");
const QString kClosingQuestion = QStringLiteral("Você não esta Logado.\r\nDeseja realmente sair?");

// An accepted login answer as CRLF lines, encoded as Latin-1 bytes. The date comes from the real
// clock because this fixture is set up without a fixed time.
QByteArray loginAccepted()
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("Zorvelanta Printer\r\n4711\r\nx\r\nMaria Silva\r\nftp.local\r\nfu\r\nfp\r\n"
                          "Escritorio Modelo\r\n42\r\n7\r\nlogo.png\r\n%1\r\n0\r\npng\r\n0\r\n")
        .arg(hoje)
        .toLatin1();
}

// The confirmation answer uses the same line format and today's date.
QByteArray confirmAccepted()
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("Zorvelanta Printer\r\n%1\r\nftp.local\r\nfu\r\nfp\r\n").arg(hoje).toLatin1();
}

// Drops query strings, so pages can be compared without the credentials in the parameters.
QStringList pagesAsked(const test::LoopbackPortal& portal)
{
    QStringList out;
    for (const QString& t : portal.targets())
        out << t.section(QLatin1Char('?'), 0, 0);
    return out;
}

} // namespace

class TestFrmLogin : public QObject, test::WindowFixture {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts from a started environment with no window. Cleanup destroys the window
    // before the fixture it was built against goes away.
    void init()
    {
        setUpWindows();
        startedEnvironment();
    }
    void cleanup()
    {
        m_window.reset();
        tearDownWindows();
    }

    // The rows show that spaces alone count as empty and that domain is checked before login, and
    // login before password. Focus moves to the first field that fails.
    void emptyFieldsAskNothingOfThePortal_data()
    {
        QTest::addColumn<QString>("dominio");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("domain of spaces") << "   "
                                          << "maria"
                                          << "x"
                                          << "O Domínio deve ser preenchido!"
                                          << "txtDominio";
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "O Domínio deve ser preenchido!"
                                   << "txtDominio";
        QTest::newRow("login empty") << "esc"
                                     << ""
                                     << "x"
                                     << "O Login deve ser preenchido!"
                                     << "txtLogin";
        QTest::newRow("password of spaces") << "esc"
                                            << "maria"
                                            << "  "
                                            << "O Senha deve ser preenchido!"
                                            << "txtSenha";
    }
    void emptyFieldsAskNothingOfThePortal()
    {
        QFETCH(QString, dominio);
        QFETCH(QString, login);
        QFETCH(QString, senha);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // A failed check must show one Exclamation box, move focus, send no request, set no busy
        // cursor and leave the window open.
        openWindow();
        fill(dominio, login, senha);
        clickToolbar(QStringLiteral("keyEntrar"));
        QCOMPARE(m_dialogs->texts(), QStringList{message});
        QCOMPARE(m_dialogs->boxes().at(0).icon, Icon::Exclamation);
        QCOMPARE(m_dialogs->boxes().at(0).title, QStringLiteral("Zorvelanta Printer"));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(m_portal->targets().isEmpty());
        QCOMPARE(m_dialogs->busyCalls(), 0);
        QVERIFY(m_window->isVisible());
    }

    void rejectionShowsThePortalsReason_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("portal's sentence")
            << QByteArray("1\r\nSenha n\xE3o confere.\r\n") << QStringLiteral("Senha não confere.\r\n");
        QTest::newRow("unknown answer") << QByteArray("<html>erro</html>") << QStringLiteral("Login Incorreto!");
        QTest::newRow("empty answer") << QByteArray() << QStringLiteral("Login Incorreto!");
    }
    void rejectionShowsThePortalsReason()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_portal->setAnswer(kLoginPage, answer);
        openWindow();
        // Spaces are trimmed from the domain, and the domain and login are upper-cased in the
        // request, while the password goes as typed. The fields themselves keep what the user
        // typed.
        fill(QStringLiteral(" escritorio "), QStringLiteral("maria"), QStringLiteral("Segredo1"));
        clickToolbar(QStringLiteral("keyEntrar"));
        QCOMPARE(m_portal->targets().value(0),
                 QStringLiteral("/printer/printer_login_b.asp?log=MARIA&psw=Segredo1&dom=ESCRITORIO"));
        // Both sides are trimmed because the portal's sentence keeps its trailing CRLF.
        QCOMPARE(m_dialogs->texts().value(0).trimmed(), message.trimmed());
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QCOMPARE(m_dialogs->boxes().at(0).icon, Icon::Critical);
        QCOMPARE(m_dialogs->boxes().at(0).title, QStringLiteral("Zorvelanta Printer"));
        QCOMPARE(m_dialogs->busyDepth(), 0); // the pointer is back to normal
        QCOMPARE(m_dialogs->busyCalls(), 4); // the window's hourglass, and the request's own inside it
        // After a rejection only the password is cleared.
        QVERIFY(field("txtSenha")->text().isEmpty());
        QCOMPARE(field("txtDominio")->text(), QStringLiteral(" escritorio "));
        QCOMPARE(field("txtLogin")->text(), QStringLiteral("maria"));
        QVERIFY(m_window->isVisible());
    }

    // Every way of asking to log in: the toolbar key, the plain button and
    // Enter in the password box.
    void successClosesTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("toolbar ENTRAR") << "toolbar";
        QTest::newRow("plain ENTRAR") << "plain";
        QTest::newRow("Enter in the password") << "enter";
    }
    void successClosesTheWindow()
    {
        QFETCH(QString, how);
        m_portal->setAnswer(kLoginPage, loginAccepted());
        m_portal->setAnswer(kConfirmPage, confirmAccepted());
        if (how == QLatin1String("plain"))
            usePlainButtons();
        openWindow();
        // fill leaves the password empty, and keyClicks then types it into the box.
        fill(QStringLiteral("escritorio"), QStringLiteral("maria"), QString());
        QTest::keyClicks(field("txtSenha"), QStringLiteral("Segredo1"));
        if (how == QLatin1String("toolbar"))
            clickToolbar(QStringLiteral("keyEntrar"));
        else if (how == QLatin1String("plain"))
            QTest::mouseClick(m_window->comandos()->button(QStringLiteral("cmdMultiplos")), Qt::LeftButton);
        else
            QTest::keyClick(field("txtSenha"), Qt::Key_Return);
        // The login page is the first one asked for, whichever of the three ways started it.
        QCOMPARE(pagesAsked(*m_portal).value(0), QStringLiteral("/") + kLoginPage);
        QVERIFY2(m_dialogs->texts().isEmpty(), qPrintable(m_dialogs->texts().join(QLatin1Char('|'))));
        QVERIFY(!m_window->isVisible());
        // A successful login accepts the dialog and leaves the environment logged in.
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QVERIFY(core::Ambiente->Logado());
        // The seven-day session, code 5.
        QCOMPARE(core::Settings::read(core::Secao::Autenticacao, QStringLiteral("TLogin")), QStringLiteral("5"));
        QCOMPARE(m_dialogs->busyDepth(), 0);
    }

    // Return and Enter with an empty password do nothing at all: no box and no request, unlike the
    // toolbar key.
    void enterWithAnEmptyPasswordDoesNothing()
    {
        openWindow();
        fill(QStringLiteral("escritorio"), QStringLiteral("maria"), QString());
        QTest::keyClick(field("txtSenha"), Qt::Key_Return);
        QTest::keyClick(field("txtSenha"), Qt::Key_Enter);
        QVERIFY(m_dialogs->boxes().isEmpty());
        QVERIFY(m_portal->targets().isEmpty());
        QVERIFY(m_window->isVisible());
    }

    // Not logged in: every way of closing asks first.
    void closingQuestion_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        // Eight rows, four ways of closing times two answers, each named through addRow's "%s"
        // format.
        for (const char* how : {"close box", "toolbar CANCELAR", "plain CANCELAR", "Escape"}) {
            QTest::addRow("%s, no", how) << QString::fromLatin1(how) << int(Answer::No);
            QTest::addRow("%s, yes", how) << QString::fromLatin1(how) << int(Answer::Yes);
        }
    }
    void closingQuestion()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        if (how == QLatin1String("plain CANCELAR"))
            usePlainButtons();
        openWindow();
        fill(QStringLiteral("escritorio"), QStringLiteral("maria"), QStringLiteral("abc"));
        // The answer is queued before the close attempt, because the fake service answers the
        // question at the moment it is asked.
        m_dialogs->answerNext(Answer(answer));
        if (how == QLatin1String("close box"))
            m_window->close();
        else if (how == QLatin1String("toolbar CANCELAR"))
            clickToolbar(QStringLiteral("keyCancelar"));
        else if (how == QLatin1String("plain CANCELAR"))
            QTest::mouseClick(m_window->comandos()->button(QStringLiteral("cmdSair")), Qt::LeftButton);
        else
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        // Every way of closing asks the same CRLF question, as Yes/No with the second button as
        // default and an empty title.
        QCOMPARE(m_dialogs->texts(), QStringList{kClosingQuestion});
        const auto& box = m_dialogs->boxes().at(0);
        QCOMPARE(box.icon, Icon::Question);
        QCOMPARE(box.buttons, platform::Buttons::YesNo);
        QVERIFY(box.secondIsDefault);
        QVERIFY(box.title.isEmpty());
        // The window stays open only on No. Either way the fields keep their text and nothing is
        // sent.
        QCOMPARE(m_window->isVisible(), Answer(answer) == Answer::No);
        QCOMPARE(field("txtDominio")->text(), QStringLiteral("escritorio"));
        QCOMPARE(field("txtSenha")->text(), QStringLiteral("abc"));
        QVERIFY(m_portal->targets().isEmpty());
    }

    void loadShowsTheLastLoginAndTheRightCommands_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("focus");
        QTest::newRow("toolbar, earlier login") << true << "MARIA"
                                                << "txtSenha";
        QTest::newRow("plain, earlier login") << false << "MARIA"
                                              << "txtSenha";
        QTest::newRow("toolbar, first login") << true << ""
                                              << "txtDominio";
    }
    void loadShowsTheLastLoginAndTheRightCommands()
    {
        QFETCH(bool, toolbar);
        QFETCH(QString, login);
        QFETCH(QString, focus);
        // "Dominio" is written as "ESC" only for an earlier login. An empty login stands for first
        // use, where focus goes to the domain instead of the password.
        core::Settings::write(core::Secao::Autenticacao, QStringLiteral("Dominio"), login.isEmpty() ? "" : "ESC");
        core::Settings::write(core::Secao::Autenticacao, QStringLiteral("Login"), login);
        // The settings are written before the environment is started again and before the window
        // opens, so the window starts from them.
        startedEnvironment();
        if (!toolbar)
            usePlainButtons();
        openWindow();
        // Waiting for activation lets focusWidget reflect the window's initial focus.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Zorvelanta Printer - Autenticação de Usuário"));
        QCOMPARE(field("txtLogin")->text(), login);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        ui::CommandBar* bar = m_window->comandos();
        QCOMPARE(bar->toolbar()->isVisible(), toolbar);
        QCOMPARE(bar->fraBotoes()->isVisible(), !toolbar);
        QCOMPARE(bar->toolbar()->objectName(), QStringLiteral("tbLogin"));
        QCOMPARE(bar->keys(), (QStringList{"keySalvar", "keyEntrar", "keyCancelar"}));
        // The daemon has no document: no "GERAR PDF" key; the plain button stays.
        QVERIFY(!bar->action(QStringLiteral("keySalvar"))->isVisible());
        // The plain "GERAR PDF" button stays visible in plain mode, while its toolbar key is
        // hidden.
        QCOMPARE(bar->button(QStringLiteral("cmdSalvar"))->isVisible(), !toolbar);
        QCOMPARE(bar->button(QStringLiteral("cmdSalvar"))->text(), QStringLiteral("GERAR PDF"));
        QCOMPARE(bar->action(QStringLiteral("keyEntrar"))->toolTip(),
                 QStringLiteral("Faz autenticação junto ao Zorvelanta."));
        // Each of the three fields is limited to 20 characters.
        for (const char* name : {"txtDominio", "txtLogin", "txtSenha"})
            QCOMPARE(field(name)->maxLength(), 20);
        QLineEdit* senha = field("txtSenha");
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        // The password is echoed with '#' through the style hint the window sets.
        QCOMPARE(senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, senha), int('#'));
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMinMaxButtonsHint));
    }

    void focusSelectsTheWholeText()
    {
        openWindow();
        fill(QStringLiteral("escritorio"), QStringLiteral("maria"), QString());
        for (const char* name : {"txtDominio", "txtLogin"}) {
            // Focus first goes to the password box, so each field then gains focus anew by Tab.
            // QTRY_COMPARE runs the event loop in case the selection follows the focus event.
            field("txtSenha")->setFocus();
            field(name)->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(field(name)->selectedText(), field(name)->text());
        }
    }

    void gerarPdfInTheDaemonIsRefused()
    {
        usePlainButtons();
        openWindow();
        // The file dialog is answered with a path in the fixture's home folder. The window still
        // reports a permission error and stays open.
        m_dialogs->chooseFileNext(m_home->path() + QStringLiteral("/copia.pdf"));
        QTest::mouseClick(m_window->comandos()->button(QStringLiteral("cmdSalvar")), Qt::LeftButton);
        QCOMPARE(m_dialogs->fileDialogs().size(), 1);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Erro de permissão ao arquivo!")});
        QVERIFY(m_window->isVisible());
    }

    void abreSiteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("opened");
        QTest::newRow("yes") << int(Answer::Yes) << 1;
        QTest::newRow("no") << int(Answer::No) << 0;
    }
    void abreSiteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, opened);
        openWindow();
        // Only Yes opens an address, which must start with "http"; No opens nothing.
        m_dialogs->answerNext(Answer(answer));
        m_window->AbreSite();
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Entra no site do Zorvelanta?")});
        QCOMPARE(m_dialogs->boxes().at(0).icon, Icon::Information);
        QCOMPARE(m_dialogs->boxes().at(0).title, QStringLiteral("Zorvelanta Printer"));
        QCOMPARE(m_dialogs->opened().size(), opened);
        if (opened)
            QVERIFY(m_dialogs->opened().at(0).startsWith(QStringLiteral("http")));
    }

private:
    // A set colour and "Buton" at "0" select plain buttons. Every test that uses this calls it
    // before openWindow.
    void usePlainButtons()
    {
        ui::ButtonFace::setCor(0x808080);
        core::Settings::write(core::Secao::Config, QStringLiteral("Buton"), QStringLiteral("0"));
    }
    void openWindow()
    {
        // Replaces any earlier window, and waits until the window is exposed before the test
        // interacts with it.
        m_window = std::make_unique<windows::frmLogin>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Looks a field up by object name and returns nullptr if none exists.
    QLineEdit* field(const char* name) const { return m_window->findChild<QLineEdit*>(QLatin1String(name)); }
    void fill(const QString& d, const QString& l, const QString& s)
    {
        field("txtDominio")->setText(d);
        field("txtLogin")->setText(l);
        field("txtSenha")->setText(s);
    }
    void clickToolbar(const QString& key)
    {
        ui::CommandBar* bar = m_window->comandos();
        // Clicks the toolbar's own QToolButton for the action instead of triggering the action
        // directly. The test therefore fails if the key is hidden.
        auto* button = qobject_cast<QToolButton*>(bar->toolbar()->widgetForAction(bar->action(key)));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Owned by the test so cleanup can destroy it before the fixture is torn down.
    std::unique_ptr<windows::frmLogin> m_window;
};

// QTEST_MAIN builds the QApplication the window needs.
QTEST_MAIN(TestFrmLogin)
#include "test_frmlogin.moc"
