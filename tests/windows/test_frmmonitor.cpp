// The Monitor window: captions in step with the session, the session step
// and its refusals, the close-now poll, the typed sequence, the log-off on
// closing and the operations it offers.
#include "WindowShots.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/Regional.h"
#include "support/WindowFixture.h"
#include "ui/ButtonFace.h"
#include "ui/CommandBar.h"
#include "windows/frmMonitor.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

using namespace zv;
using windows::frmMonitor;

namespace {

// A fixed clock for the fixture. preparaPortal formats this date for the portal, so the portal and
// the window agree on what today is.
const QDateTime kAgora(QDate(2026, 12, 11), QTime(10, 0));
const QString kSemSessao = QStringLiteral("Monitor Zorvelanta Printer");
const QString kComSessao = QStringLiteral("Monitor Zorvelanta Printer [Maria Souza]");

} // namespace

// WindowFixture supplies m_portal, m_dialogs and the set-up and tear-down calls. The stub windows
// installed in init record into m_abertas, so each test can check which windows an action opened.
class TestFrmMonitor : public QObject, test::WindowFixture {
    Q_OBJECT
    QStringList m_abertas;     // the windows the Monitor opened, in order
    bool m_loginEntra = false; // whether the login window logs the user in
    // Set by the consultation stub to whether a session was open when the window opened. It shows
    // that a one-operation session ends after the consultation and not before it.
    bool m_consultaDuranteSessao = false;

    // Hands the portal today's date in the regional short format, taken from kAgora, so the
    // session answers carry the same day as the fixture clock.
    void preparaPortal()
    {
        const QString hoje = platform::Regional::shortDate(kAgora.date());
        m_portal->setSessionAnswers(hoje);
    }

    // Logs in through the fake portal with a fixed office, user and password. On failure the
    // environment's error text goes into the test output. tlogin becomes the session's TLogin;
    // aSessionForOneOperationEndsWithIt passes 0 to get a session that ends after one operation.
    void entra(qint16 tlogin = 5)
    {
        QVERIFY2(
            core::Ambiente->Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), tlogin),
            qPrintable(core::Ambiente->Erro()));
        QVERIFY(core::Ambiente->Logado());
    }

    // Returns a null QString when no box was shown, so comparisons never index an empty list.
    QString ultimaCaixa() const { return m_dialogs->boxes().isEmpty() ? QString() : m_dialogs->boxes().last().text; }

private Q_SLOTS:
    // Runs before every test function and every data row. It resets the fixture to kAgora, primes
    // the portal, starts the environment, and installs four stub windows in the order login,
    // consultation, colour, sending.
    void init()
    {
        setUpWindows({.now = kAgora});
        preparaPortal();
        startedEnvironment();
        m_abertas.clear();
        m_loginEntra = false;
        frmMonitor::usaJanelas({
            [this](QWidget*) {
                m_abertas << QStringLiteral("login");
                // The login stub opens a session only when a test sets m_loginEntra; otherwise it
                // acts like a cancelled login.
                if (m_loginEntra)
                    entra();
            },
            [this](QWidget*) {
                m_abertas << QStringLiteral("consulta");
                m_consultaDuranteSessao = core::Ambiente->Logado();
            },
            [this](QWidget*) {
                m_abertas << QStringLiteral("cor");
                // The same colour plus Buton "0" is what toolbarKeysAndPlainPresentation uses to
                // get plain push buttons. This stub therefore acts as a colour window that chose
                // the plain presentation.
                ui::ButtonFace::setCor(0xD8C8B8);
                core::Settings::write(core::Secao::Config, QStringLiteral("Buton"), QStringLiteral("0"));
            },
            [this](QWidget*) { m_abertas << QStringLiteral("envio"); },
        });
    }
    void cleanup()
    {
        // An empty set removes the stubs, so the next test starts with the real windows unless its
        // init installs stubs again.
        frmMonitor::usaJanelas({});
        tearDownWindows();
    }

    // The captions follow the session. Both timers run from the moment the window shows: the login
    // check every 5000 ms and the exit poll every 3000 ms.
    void captionAndLogOffBoxFollowTheSession()
    {
        frmMonitor m;
        m.show();
        QCOMPARE(m.windowTitle(), kSemSessao);
        QVERIFY(!m.chkLogOff()->isVisible());
        QCOMPARE(m.trmLogin().interval(), 5000);
        QCOMPARE(m.tmrSair().interval(), 3000);
        QVERIFY(m.trmLogin().isActive() && m.tmrSair().isActive());

        entra();
        // Calling VerificaLogin directly updates the caption and the log-off box without waiting
        // for a timer tick.
        m.VerificaLogin();
        QCOMPARE(m.windowTitle(), kComSessao);
        QVERIFY(m.chkLogOff()->isVisible());
        QCOMPARE(m.chkLogOff()->text(), QStringLiteral("Fazer logoff ao sair"));
        test::guardaImagem(m, QStringLiteral("frmMonitor-toolbar-session"));

        core::Ambiente->LogOff();
        m.VerificaLogin();
        QCOMPARE(m.windowTitle(), kSemSessao);
        QVERIFY(!m.chkLogOff()->isVisible());
        // Session changes alone must not raise any message box.
        QVERIFY(m_dialogs->boxes().isEmpty());
    }

    // The first block checks the default toolbar: its five keys in order, their tooltips, and that
    // keySair hides the window. The second block switches to the plain push-button frame and
    // closes the window through its single exit button.
    void toolbarKeysAndPlainPresentation()
    {
        {
            frmMonitor m;
            m.show();
            QCOMPARE(m.comandos()->keys(),
                     (QStringList{"keyBackup", "keyConsulta", "keyAtualiza", "keyMultiplos", "keySair"}));
            QCOMPARE(m.comandos()->action("keyBackup")->toolTip(),
                     QStringLiteral("Faz cópia de segurança dos arquivos Enviados"));
            QCOMPARE(m.comandos()->action("keyMultiplos")->toolTip(),
                     QStringLiteral("Faz multiplos envios de documentos"));
            QCOMPARE(m.comandos()->action("keySair")->toolTip(), QStringLiteral("Fecha janela do monitor de serviços"));
            QVERIFY(m.comandos()->toolbar()->isVisible());
            QVERIFY(!m.comandos()->fraBotoes()->isVisible());
            m.comandos()->trigger(QStringLiteral("keySair"));
            QVERIFY(!m.isVisible());
        }
        ui::ButtonFace::setCor(0xD8C8B8);
        core::Settings::write(core::Secao::Config, QStringLiteral("Buton"), QStringLiteral("0"));
        frmMonitor m;
        m.show();
        QVERIFY(!m.comandos()->toolbar()->isVisible());
        QVERIFY(m.comandos()->fraBotoes()->isVisible());
        // Only one push button, cmdSair, sits in the plain frame.
        QCOMPARE(m.comandos()->fraBotoes()->findChildren<QPushButton*>().size(), 1);
        test::guardaImagem(m, QStringLiteral("frmMonitor-plain"));
        QTest::mouseClick(m.comandos()->button(QStringLiteral("cmdSair")), Qt::LeftButton);
        QVERIFY(!m.isVisible());
    }

    // One row per key, each with the refusal sentence the user sees when the login window closes
    // without a session.
    void operationsWithoutSessionAreRefusedWhenTheLoginIsCancelled_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("consulta") << QString::fromUtf8("keyConsulta")
                                  << QString::fromUtf8("Não é possível abrir a tela de consulta sem estar logado!");
        QTest::newRow("multiplos") << QString::fromUtf8(
            "keyMultiplos") << QString::fromUtf8("Não é possível abrir a tela de Multiplos Envios sem estar logado!");
        QTest::newRow("backup") << QString::fromUtf8("keyBackup")
                                << QString::fromUtf8("Não é possível abrir a tela de backup sem esta logado!");
    }
    // m_loginEntra is false, so the login stub only records "login". The operation must then show
    // one exclamation box titled with the program name, open nothing else, and leave the window
    // without a session.
    void operationsWithoutSessionAreRefusedWhenTheLoginIsCancelled()
    {
        QFETCH(QString, key);
        QFETCH(QString, recusa);
        frmMonitor m;
        m.show();
        m.comandos()->trigger(key);
        QCOMPARE(m_abertas, QStringList{"login"});
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QCOMPARE(ultimaCaixa(), recusa);
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Exclamation);
        QCOMPARE(m_dialogs->boxes()[0].title, QStringLiteral("Zorvelanta Printer"));
        QVERIFY(!m.chkLogOff()->isVisible());
        QCOMPARE(m.windowTitle(), kSemSessao);
    }

    // With a successful login, the operation goes on in the same trigger. The consultation opens
    // its window, multiplos opens the sending window, and backup opens no window but shows a
    // notice.
    void aLoginInTheWindowLetsTheOperationGoOn_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("abertas");
        QTest::newRow("consulta") << QString::fromUtf8("keyConsulta") << QStringList{"login", "consulta"};
        QTest::newRow("multiplos") << QString::fromUtf8("keyMultiplos") << QStringList{"login", "envio"};
        QTest::newRow("backup") << QString::fromUtf8("keyBackup") << QStringList{"login"};
    }
    void aLoginInTheWindowLetsTheOperationGoOn()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, abertas);
        m_loginEntra = true;
        frmMonitor m;
        m.show();
        m.comandos()->trigger(key);
        QCOMPARE(m_abertas, abertas);
        QCOMPARE(m.windowTitle(), kComSessao);
        QVERIFY(m.chkLogOff()->isVisible());
        // Backup's only visible effect is the notice box. For the other keys any box fails the
        // test, and the texts of all boxes are printed.
        if (key == QLatin1String("keyBackup"))
            QCOMPARE(m_dialogs->texts(), QStringList{"A ferramenta de Backup estará disponível em breve!"});
        else
            QVERIFY2(m_dialogs->boxes().isEmpty(), qPrintable(m_dialogs->texts().join("\n")));
    }

    void aSessionForOneOperationEndsWithIt_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("janela");
        QTest::newRow("consulta") << QString::fromUtf8("keyConsulta") << QString::fromUtf8("consulta");
        QTest::newRow("multiplos") << QString::fromUtf8("keyMultiplos") << QString::fromUtf8("envio");
        QTest::newRow("backup") << QString::fromUtf8("keyBackup") << QString::fromUtf8("");
    }
    // A session with TLogin 0 lasts for one operation. After it, the caption returns to the
    // no-session text and the log-off box hides. The backup row expects no window at all.
    void aSessionForOneOperationEndsWithIt()
    {
        QFETCH(QString, key);
        QFETCH(QString, janela);
        entra(0);
        QCOMPARE(core::Ambiente->TLogin(), qint16(0));
        frmMonitor m;
        m.show();
        QCOMPARE(m.windowTitle(), kComSessao);
        m.comandos()->trigger(key);
        QCOMPARE(m_abertas, janela.isEmpty() ? QStringList() : QStringList{janela});
        if (janela == QLatin1String("consulta"))
            QVERIFY(m_consultaDuranteSessao);
        QVERIFY(!core::Ambiente->Logado());
        QCOMPARE(m.windowTitle(), kSemSessao);
        QVERIFY(!m.chkLogOff()->isVisible());
    }

    // CloseNow values: "1" closes the window and sets bEncerrar; "0" and an absent key leave it
    // open. "x" also closes it but shows one box that names frmMonitor - Sair.
    void closeNowPoll_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<int>("caixas");
        QTest::newRow("1") << QString::fromUtf8("1") << true << 0;
        QTest::newRow("0") << QString::fromUtf8("0") << false << 0;
        QTest::newRow("absent") << QString::fromUtf8("") << false << 0;
        QTest::newRow("x") << QString::fromUtf8("x") << true << 1;
    }
    void closeNowPoll()
    {
        QFETCH(QString, valor);
        QFETCH(bool, fecha);
        QFETCH(int, caixas);
        // The absent row writes nothing, so the key stays missing from the settings.
        if (!valor.isEmpty())
            core::Settings::write(core::Secao::Config, QStringLiteral("CloseNow"), valor);
        frmMonitor m;
        m.show();
        // Sair is called directly, so the outcome does not depend on timer timing.
        m.Sair();
        QCOMPARE(!m.isVisible(), fecha);
        QCOMPARE(core::bEncerrar, fecha);
        QCOMPARE(m_dialogs->boxes().size(), caixas);
        if (caixas)
            QVERIFY(ultimaCaixa().contains(QStringLiteral("frmMonitor - Sair")));
    }

    // Three windows are opened and CloseNow is written 500 ms later. Each window's 3000 ms poll
    // must notice it: the wait allows 4000 ms, but all windows must close within 3200 ms of the
    // write, one poll interval plus 200 ms of slack.
    void closeNowClosesEveryOpenMonitorWithinThreeSeconds()
    {
        std::vector<std::unique_ptr<frmMonitor>> janelas;
        for (int i = 0; i < 3; ++i) {
            janelas.push_back(std::make_unique<frmMonitor>());
            janelas.back()->show();
        }
        QTest::qWait(500);
        core::Settings::write(core::Secao::Config, QStringLiteral("CloseNow"), QStringLiteral("1"));
        QElapsedTimer relogio;
        relogio.start();
        QTRY_VERIFY_WITH_TIMEOUT(std::none_of(janelas.begin(), janelas.end(), [](auto& j) { return j->isVisible(); }),
                                 4000);
        QVERIFY(relogio.elapsed() <= 3200);
    }

    // The sequence is tavrik in either case, with earlier letters ignored. "abctavri" is one
    // letter short, so nothing opens. The closing "K" sent to the check box completes it, and
    // "TAVRIK" in capitals opens the colour window a second time.
    void typedSequenceOpensTheColourWindow()
    {
        frmMonitor m;
        m.show();
        QVERIFY(m.comandos()->toolbar()->isVisible());
        QTest::keyClicks(&m, QStringLiteral("abctavri"));
        QVERIFY(m_abertas.isEmpty());
        QTest::keyClicks(m.chkLogOff(), QStringLiteral("K"));
        QCOMPARE(m_abertas, QStringList{"cor"});
        // The colour window chose the plain buttons: the window follows.
        QVERIFY(!m.comandos()->toolbar()->isVisible());
        QVERIFY(m.comandos()->fraBotoes()->isVisible());
        QTest::keyClicks(&m, QStringLiteral("TAVRIK"));
        QCOMPARE(m_abertas, (QStringList{"cor", "cor"}));
    }

    // The check runs for both presentations: the toolbar with kCorEspecial and the plain frame
    // otherwise. The targets are the window plus every visible child that takes focus or is a
    // button, and each must open the colour window exactly once.
    void typedSequenceCountsEachPressOnceWhateverHasFocus()
    {
        entra(); // the log-off check box shows
        for (const bool barra : {true, false}) {
            // entra() above makes the log-off check box visible, so it is among the targets.
            ui::ButtonFace::setCor(barra ? ui::ButtonFace::kCorEspecial : 0xD8C8B8);
            core::Settings::write(core::Secao::Config, QStringLiteral("Buton"), QStringLiteral("0"));
            frmMonitor m;
            m.show();
            QList<QWidget*> destinos{&m};
            for (QWidget* w : m.findChildren<QWidget*>())
                if (w->isVisible() && (w->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(w)))
                    destinos << w;
            QVERIFY(destinos.contains(m.chkLogOff()));
            for (QWidget* destino : destinos) {
                m_abertas.clear();
                // A press no control takes travels on to the window: counted once.
                QTest::keyClicks(destino, QStringLiteral("tavrik"));
                QCOMPARE(m_abertas, QStringList{"cor"});
            }
        }
    }

    void theExitRequestClosesAModalChildWithoutAskingAndTheWindowAfterItsHandler()
    {
        // QPointer becomes null when WA_DeleteOnClose deletes the window, which is how the test
        // sees the window's end.
        QPointer<frmMonitor> m = new frmMonitor();
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->show();
        bool vivaAposFilha = false;
        // The login stub opens a modal child. From inside the child's event loop it writes
        // CloseNow=1 and calls Sair.
        frmMonitor::usaJanelas({
            [&](QWidget* pai) {
                QDialog filha(pai);
                QTimer::singleShot(0, &filha, [&] {
                    core::Settings::write(core::Secao::Config, QStringLiteral("CloseNow"), QStringLiteral("1"));
                    m->Sair();
                    // Runs any deletion already posted. A monitor deleted while the child is still
                    // open would then show up as vivaAposFilha false.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                });
                filha.exec();
                vivaAposFilha = !m.isNull();
            },
            [](QWidget*) {},
            [](QWidget*) {},
            [](QWidget*) {},
        });
        // Without a session the consultation key goes to the login stub first, which is where the
        // modal child opens.
        m->tbPrincipal_ButtonClick(QStringLiteral("keyConsulta"));
        QVERIFY(vivaAposFilha);
        // Neither the refusal nor the consultation follows an exit request.
        QVERIFY(m_dialogs->boxes().isEmpty());
        // The window goes away once its handler has returned.
        QTRY_VERIFY(m.isNull());
    }

    // Closing the window without the check box keeps the session. Closing with it checked logs off
    // but does not set bEncerrar, because closing is not an exit request.
    void closingLogsOffOnlyWhenAsked()
    {
        entra();
        {
            frmMonitor m;
            m.show();
            m.close();
        }
        QVERIFY(core::Ambiente->Logado());
        frmMonitor m;
        m.show();
        m.chkLogOff()->setChecked(true);
        m.close();
        QVERIFY(!core::Ambiente->Logado());
        QVERIFY(!core::bEncerrar);
    }

    // Uses the real consultation window. A 200 ms timer fires while that window is modal: it
    // records the window's class and whether the environment's query object exists, then rejects
    // the dialog. Afterwards the query object must be gone again.
    void theRealConsultationWindowIsBracketedByTheQueryObject()
    {
        frmMonitor::usaJanelas({});
        entra();
        frmMonitor m;
        m.show();
        bool consultaAberta = false, comConsultar = false;
        QTimer::singleShot(200, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            consultaAberta = modal && modal->inherits("zv::consultation::frmConsulta");
            comConsultar = core::Ambiente->Consultar() != nullptr;
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
        });
        m.comandos()->trigger(QStringLiteral("keyConsulta"));
        QVERIFY(consultaAberta);
        QVERIFY(comConsultar);
        QVERIFY(!core::Ambiente->Consultar());
        QVERIFY(m.isVisible());
    }

    void reportPageAndUpdater()
    {
        entra();
        frmMonitor m;
        m.show();
        // The report opens one URL below the portal's base with the session's counter and admin
        // values.
        m.AbreRelatorio();
        QCOMPARE(
            m_dialogs->opened(),
            QStringList{m_portal->baseUrl() + QStringLiteral("printer/relatorio.asp?asp_contador=21&asp_id_admin=33")});
        // No updater beside the test program: the failure is logged, the window stays.
        m.comandos()->trigger(QStringLiteral("keyAtualiza"));
        // The failure of keyAtualiza is one box naming the toolbar handler. The window stays open.
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QVERIFY(ultimaCaixa().contains(QStringLiteral("frmMonitor - tbPrincipal_ButtonClick")));
        QVERIFY(m.isVisible());
        // After the shared exit flag is set, AbreMultiplos called directly still opens the sending
        // window.
        frmMonitor::PedeEncerrar();
        QVERIFY(core::bEncerrar);
        m.AbreMultiplos();
        QCOMPARE(m_abertas, QStringList{"envio"});
    }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestFrmMonitor)
#include "test_frmmonitor.moc"
