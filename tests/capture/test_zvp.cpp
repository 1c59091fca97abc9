// The capture program: a captured file through the login and the sending
// window, the document kept when it is not sent, "GERAR PDF", and the
// command-line publication as a shell runs it.
#include "../windows/WindowShots.h"
#include "capture/CapturaInterativa.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/Cp1252.h"
#include "platform/DialogService.h"
#include "platform/Regional.h"
#include "support/FtpServer.h"
#include "support/LoopbackPortal.h"
#include "support/TempHome.h"
#include "ui/ButtonFace.h"
#include "ui/CommandBar.h"
#include "windows/SeletorData.h"
#include "windows/SeletorEmpresas.h"
#include "windows/frmLogin.h"
#include "windows/frmMEnvio.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace zv;

namespace {

// Begins with "/", and publicacoes adds another one, so a recorded publication starts "//printer/"
// as in the expected addresses.
const QString kPublica = QStringLiteral("/printer/publica_b_novo.asp");
const QString kLogin = QStringLiteral("printer/printer_login_b.asp");
// Encoded in Cp1252 bytes, the form the portal's answers are read in, so the accented name takes
// the path a real answer would.
const QByteArray kSincronia = platform::toCp1252(
    QStringLiteral("Zorvelanta Printer|*+4|*+12>@%3>@%Alfa Comércio<!#7>@%3>@%Beta Ltda|*+21>@%Ana"));
// Two bodies of different text and size, so a file found on the FTP server or in a folder can only
// be the one written.
const QByteArray kGuia = "%PDF-1.4\nguia capturada\n" + QByteArray(777, 'g') + "\n%%EOF\n";
const QByteArray kRecibo = "%PDF-1.4\nrecibo\n" + QByteArray(321, 'r') + "\n%%EOF\n";

// Dates are written in the regional short form, the form the window and the command line take;
// dia(0) is today.
QString dia(int n)
{
    return platform::Regional::shortDate(QDate::currentDate().addDays(n));
}

// An rc of -1 with empty text means the process did not start or did not finish in time.
struct Execucao {
    int rc = -1;
    QString saida, erros;
};

} // namespace

class TestZvP : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TempHome> m_home;
    std::unique_ptr<test::FtpServer> m_ftp;
    std::unique_ptr<test::LoopbackPortal> m_portal;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    int m_publicacoes = 0;

    void respostaLogin(bool aceita)
    {
        const QString hoje = dia(0);
        if (!aceita) {
            m_portal->setAnswer(kLogin, test::crlf({"Erro", "Senha inválida"}));
            return;
        }
        // The FTP fields point at the local server, so uploads land there; "4711" and "33" come
        // back in each publication as s= and l=, as twoFilesArePublishedWithTheStoredSession
        // checks.
        m_portal->setAnswer(
            kLogin,
            test::crlf({"Zorvelanta Printer", "4711", "x", "Maria Souza", m_ftp->address(), m_ftp->user(),
                        m_ftp->password(), "Escritório Central", "33", "21", "logo21.gif", hoje, "0", "gif", "2"}));
    }

    void preparaPortal()
    {
        respostaLogin(true);
        m_portal->setAnswer(
            QStringLiteral("printer/printer_login_conf_b.asp"),
            test::crlf({"Zorvelanta Printer", dia(0), m_ftp->address(), m_ftp->user(), m_ftp->password()}));
        m_portal->setAnswer(QStringLiteral("printer/sincroniza.asp"), kSincronia);
        // Counts the publications and answers 501, 502 and so on, so each published file gets the
        // next number in order.
        m_portal->setHandler(kPublica, [this](const QString&) {
            return test::crlf({"Zorvelanta Printer", QString::number(500 + ++m_publicacoes), "ok"});
        });
        m_portal->setAnswer(QStringLiteral("printer/avisos_b.asp"), QByteArray());
    }

    // A session stored as the Monitor's login leaves it.
    void guardaSessao()
    {
        core::classAmbiente a;
        a.Inicia(true, QString());
        // The environment object ends with this function; only what Autentica stored remains for
        // later environments and for the zvp process.
        QVERIFY2(a.Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 5),
                 qPrintable(a.Erro()));
    }

    Execucao zvp(const QStringList& argumentos, const QByteArray& entrada = {})
    {
        QProcess p;
        p.setProgram(QStringLiteral(ZVP_PATH));
        p.setArguments(argumentos);
        p.start();
        if (!p.waitForStarted(10000))
            return {};
        // Standard input is closed after the input is written, so a program reading a password
        // sees its end even when none is given.
        p.write(entrada);
        p.closeWriteChannel();
        // Up to 10 seconds to start and 60 to finish; a run that overruns is killed and returns
        // the default Execucao.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QStringList publicacoes() const
    {
        QStringList alvos;
        for (const QString& t : m_portal->targets())
            if (t.startsWith(QLatin1Char('/') + kPublica + QLatin1Char('?')))
                alvos << t;
        return alvos;
    }

    QString captura(const QString& nome, const QByteArray& conteudo)
    {
        // The spool path is made relative to the temporary home, the form writeFile takes.
        return m_home->writeFile(
            QDir(m_home->path()).relativeFilePath(core::Folders::spoolProc()) + QLatin1Char('/') + nome, conteudo);
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<test::TempHome>();
        m_ftp = std::make_unique<test::FtpServer>();
        QVERIFY2(m_ftp->started(), qPrintable(m_ftp->output()));
        m_portal = std::make_unique<test::LoopbackPortal>();
        m_publicacoes = 0;
        preparaPortal();
        m_dialogs = std::make_unique<platform::ScriptedDialogs>();
        // A button colour set in every test, so the images show it; cleanup restores the default.
        ui::ButtonFace::setCor(ui::ButtonFace::kCorEspecial);
    }
    void cleanup()
    {
        // The environment goes first, while the home still exists, because deleting it removes its
        // working copy; the home goes last, since the other helpers keep their files under it.
        delete std::exchange(core::Ambiente, nullptr);
        m_dialogs.reset();
        m_portal.reset();
        m_ftp.reset();
        ui::ButtonFace::setCor(ui::ButtonFace::corPadrao());
        m_home.reset();
    }

    // ---- The window flow ----------------------------------------------

    void aCaptureIsLoggedInChosenInTheWindowAndPublished()
    {
        const QString original = captura(QStringLiteral("guia.pdf"), kGuia);
        core::Ambiente = new core::classAmbiente();
        QString copiaDeTrabalho;
        int logins = 0;
        capture::JanelasCaptura janelas;
        janelas.login = [&] {
            ++logins;
            // Refused first, then accepted, as a person would retry.
            respostaLogin(false);
            // A refused password must fail before the accepted one is tried in the same login
            // window.
            QVERIFY(!core::Ambiente->Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("x"), 5));
            respostaLogin(true);
            QVERIFY(core::Ambiente->Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 5));
            copiaDeTrabalho = core::Ambiente->arquivo();
            // The working copy holds exactly the captured bytes.
            QCOMPARE(test::readAll(copiaDeTrabalho), kGuia);
        };
        janelas.envio = [&](const QString& documento) {
            windows::frmMEnvio w;
            w.escolheDocumento(documento);
            w.show();
            QCOMPARE(w.findChild<QLineEdit*>("Text1")->text(), documento);
            // Company 12 and type index 2 become "e=12" and "t=D" in the publication checked
            // below.
            w.findChild<windows::SeletorEmpresas*>("cboCliente")->marca({12});
            w.findChild<QComboBox*>("cboTipoDoctos")->setCurrentIndex(2);
            w.findChild<QLineEdit*>("txtDescricao")->setText(QStringLiteral("Guia capturada"));
            w.findChild<QLineEdit*>("txtPasta")->setText(QStringLiteral("7"));
            w.setModoAviso(windows::frmMEnvio::SemAviso);
            test::guardaImagem(w, QStringLiteral("ZvP-documento-escolhido"));
            // "Adicionar" queues the document and "keyEnviar" publishes the queue, in that order.
            QTest::mouseClick(w.findChild<QPushButton*>("cmdEnviar"), Qt::LeftButton);
            w.comandos()->trigger(QStringLiteral("keyEnviar"));
        };

        QCOMPARE(capture::abreCaptura(original, janelas), 0);

        // One login, though the first password was refused: the hook ran once.
        QCOMPARE(logins, 1);
        QCOMPARE(copiaDeTrabalho, core::Folders::proc() + QStringLiteral("/guia.pdf"));
        QCOMPARE(m_ftp->file("guia.pdf"), kGuia);
        QCOMPARE(publicacoes().size(), 1);
        QVERIFY(publicacoes()[0].contains(QStringLiteral("&e=12&t=D&")));
        QVERIFY2(m_dialogs->texts().endsWith(QStringLiteral("1 documento(s) publicado(s).")),
                 qPrintable(m_dialogs->texts().join("|")));
        delete std::exchange(core::Ambiente, nullptr);
        // Deleting the environment removes only its working copy, never the captured file.
        QVERIFY2(QFile::exists(original), "the captured file is not the environment's to delete");
        QVERIFY(!QFile::exists(copiaDeTrabalho));
    }

    void aDocumentNotSentIsKeptAndTheBoxSaysWhere()
    {
        // A file sent from the desktop, the login cancelled.
        const QString meu = m_home->writeFile(QStringLiteral("Área de trabalho/recibo.pdf"), kRecibo);
        core::Ambiente = new core::classAmbiente();
        capture::JanelasCaptura janelas;
        janelas.login = [] {};
        // With the login cancelled there is no session, so reaching the sending window fails the
        // test.
        janelas.envio = [](const QString&) { QFAIL("no window without a session"); };
        QCOMPARE(capture::abreCaptura(meu, janelas), 0);
        const QString guardado = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            + QStringLiteral("/Zorvelanta Printer - não enviados/recibo.pdf");
        QCOMPARE(m_dialogs->texts(),
                 QStringList{QStringLiteral("O documento não foi enviado e foi guardado em:\r\n") + guardado});
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Information);
        // The kept copy holds the document's bytes, and the desktop file is still untouched.
        QCOMPARE(test::readAll(guardado), kRecibo);
        delete std::exchange(core::Ambiente, nullptr);
        QCOMPARE(test::readAll(meu), kRecibo);

        // Logged in, but the window closed without queueing: kept as well,
        // beside the first under another name.
        guardaSessao();
        core::Ambiente = new core::classAmbiente();
        m_dialogs->clear();
        janelas.envio = [](const QString&) {};
        QCOMPARE(capture::abreCaptura(meu, janelas), 0);
        QVERIFY2(m_dialogs->texts().value(0).endsWith(QStringLiteral("/1_recibo.pdf")),
                 qPrintable(m_dialogs->texts().join("|")));
        delete std::exchange(core::Ambiente, nullptr);
        QCOMPARE(test::readAll(meu), kRecibo);
    }

    void aFileThatIsNotThereIsRefused()
    {
        core::Ambiente = new core::classAmbiente();
        capture::JanelasCaptura janelas;
        janelas.login = [] { QFAIL("no login for a refused file"); };
        janelas.envio = [](const QString&) { QFAIL("no window for a refused file"); };
        // A missing file returns 1 with a critical box, before any login or window.
        QCOMPARE(capture::abreCaptura(m_home->path() + QStringLiteral("/nada.pdf"), janelas), 1);
        QCOMPARE(m_dialogs->texts(), QStringList{"Erro no acesso da Impressão!"});
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Critical);
    }

    void theLoginWindowOffersGerarPdfForTheCapture()
    {
        const QString original = captura(QStringLiteral("guia.pdf"), kGuia);
        core::Ambiente = new core::classAmbiente();
        // false with a file starts the environment for that capture, and the login window then
        // shows "GERAR PDF".
        QVERIFY(core::Ambiente->Inicia(false, original));
        windows::frmLogin w;
        w.show();
        QAction* gerar = w.comandos()->action(QStringLiteral("keySalvar"));
        QVERIFY(gerar && gerar->isVisible());
        const QString destino = m_home->path() + QStringLiteral("/salvo/guia-salva.pdf");
        QDir().mkpath(QFileInfo(destino).absolutePath());
        // The save dialog will answer with this path, so the trigger writes there without asking.
        m_dialogs->chooseFileNext(destino);
        w.comandos()->trigger(QStringLiteral("keySalvar"));
        QCOMPARE(test::readAll(destino), kGuia);
        w.close();
    }

    // ---- The command line -------------------------------------------

    void argumentErrorsEndWithTwoAndSayWhy()
    {
        const QString a = m_home->writeFile(QStringLiteral("lote/a.pdf"), kGuia);
        // Options given again after base replace the earlier value, as the "--tipo X" case shows.
        const QStringList base
            = {"--publicar", a, "--cliente", "12", "--tipo", "R", "--descricao", "Relatório", "--pasta", "7"};
        struct Caso {
            QStringList argumentos;
            QString inicio;
        };
        const QList<Caso> casos = {
            {{"--publicar"}, "Nenhum arquivo para publicar"},
            {{"--publicar", a, "--cliente", "12", "--descricao", "x"}, "Falta a opção --tipo"},
            {base + QStringList{"--tipo", "X"}, "Tipo de documento inválido: X"},
            {base + QStringList{"--cliente", "doze"}, "Código de cliente inválido em --cliente: doze"},
            {base + QStringList{"--ativacao", "31/02/2026"}, "Data inválida em --ativacao: 31/02/2026"},
            {base + QStringList{"--tipo", "P", "--vencimento", dia(20)}, "Documentos de pagamento (--tipo P) precisam"},
            {base + QStringList{"--tipo", "P", "--vencimento", dia(20), "--valor", "doze"},
             "Valor inválido em --valor"},
            {base + QStringList{"--senha", "x"}, "Opção desconhecida: --senha"},
            {base + QStringList{"--descricao"}, "Falta o valor da opção --descricao"},
            {base + QStringList{"--login", "maria"}, "Com --login informe também --dominio"},
            {{"--publicar", m_home->path() + "/nao.pdf", "--cliente", "12", "--tipo", "R", "--descricao", "x",
              "--pasta", "7"},
             "O arquivo " + m_home->path() + "/nao.pdf não existe!"},
            // The record's own checks, with its own sentences.
            {{"--publicar", a, "--tipo", "R", "--descricao", "x", "--pasta", "7"},
             "É necessário selecionar um ou mais clientes para o arquivo a.pdf!"},
            {{"--publicar", a, "--cliente", "12", "--tipo", "R", "--pasta", "7"},
             "Descrição deve ser preenchido para o arquivo a.pdf!"},
            {base + QStringList{"--expiracao", dia(0)},
             "A data de expiração não pode ser menor ou igual a data de hoje para o arquivo a.pdf!"},
            {{"--publicar", a, "--cliente", "12", "--tipo", "R", "--descricao", "x"},
             "Selecione uma pasta para o arquivo a.pdf!"},
        };
        // Every case must end with code 2, an error on standard error starting with the expected
        // sentence, and nothing on standard output.
        for (const Caso& caso : casos) {
            const Execucao e = zvp(caso.argumentos);
            QVERIFY2(e.rc == 2, qPrintable(caso.argumentos.join(' ') + " -> " + QString::number(e.rc) + " " + e.erros));
            QVERIFY2(e.erros.startsWith(caso.inicio), qPrintable(caso.inicio + " / " + e.erros));
            QCOMPARE(e.saida, QString());
        }
        // None of the refused runs reached the publishing page.
        QVERIFY(publicacoes().isEmpty());

        const Execucao ajuda = zvp({"--help"});
        QCOMPARE(ajuda.rc, 0);
        // Help ends with 0 and goes to standard output, naming the exit codes and the password
        // read from standard input.
        QVERIFY(ajuda.saida.contains(QStringLiteral("Códigos de saída")));
        QVERIFY(ajuda.saida.contains(QStringLiteral("a senha é lida da entrada")));
    }

    void withoutASessionNothingIsPublishedAndTheCodeIsThree()
    {
        const QString a = m_home->writeFile(QStringLiteral("lote/a.pdf"), kGuia);
        const Execucao e = zvp({"--publicar", a, "--cliente", "12", "--tipo", "R", "--descricao", "x", "--pasta", "7"});
        // No stored session and no --login: code 3 and the session-expired message, with nothing
        // published.
        QCOMPARE(e.rc, 3);
        QVERIFY2(e.erros.startsWith(QStringLiteral("Login expirado!")), qPrintable(e.erros));
        QVERIFY(publicacoes().isEmpty());
    }

    void twoFilesArePublishedWithTheStoredSession()
    {
        guardaSessao();
        // Clearing and preparing again drops the login requests of guardaSessao, so only the run's
        // own requests are counted.
        m_portal->clear();
        preparaPortal();
        const QString a = m_home->writeFile(QStringLiteral("lote/guia março.pdf"), kGuia);
        const QString b = m_home->writeFile(QStringLiteral("lote/recibo.pdf"), kRecibo);
        const Execucao e = zvp({"--publicar", a, b, "--cliente", "12,7", "--tipo", "P", "--descricao", "Guias",
                                "--vencimento", dia(20), "--valor", "1234,5", "--avisos", "0", "--pasta", "7"});
        QVERIFY2(e.rc == 0, qPrintable(e.erros));
        // One line per file, in the order given: the path, a tab, and the number the portal
        // answered.
        QCOMPARE(e.saida, a + QStringLiteral("\t501\n") + b + QStringLiteral("\t502\n"));
        // The server receives the file name as Cp1252 bytes.
        QCOMPARE(m_ftp->file(platform::toCp1252(QStringLiteral("guia março.pdf"))), kGuia);
        QCOMPARE(m_ftp->file("recibo.pdf"), kRecibo);
        // "12,7" becomes "e=12*7", "1234,5" becomes "r=1234.5", and the space and accented letter
        // in the file name go out percent-encoded.
        QCOMPARE(publicacoes(),
                 (QStringList{QStringLiteral("//printer/publica_b_novo.asp?l=33&s=4711&e=12*7&t=P&email=&v=") + dia(20)
                                  + QStringLiteral("&r=1234.5&d=Guias&o=&f=guia%20mar%E7o.pdf&Parametro1=&Parametro2="
                                                   "&Parametro3=&Parametro4=&Parametro5=&idPasta=7&Admin=2&Email="),
                              QStringLiteral("//printer/publica_b_novo.asp?l=33&s=4711&e=12*7&t=P&email=&v=") + dia(20)
                                  + QStringLiteral("&r=1234.5&d=Guias&o=&f=recibo.pdf&Parametro1=&Parametro2="
                                                   "&Parametro3=&Parametro4=&Parametro5=&idPasta=7&Admin=2&Email=")}));
        // The user's files stay where they were.
        QCOMPARE(test::readAll(a), kGuia);
        QCOMPARE(test::readAll(b), kRecibo);
    }

    void theLoginFormReadsThePasswordFromStandardInput()
    {
        // Stored as the sending window's last folder; with no --pasta, the run uses it.
        core::Settings::write(core::Secao::mEnvio, QStringLiteral("Pasta"), QStringLiteral("9"));
        const QString a = m_home->writeFile(QStringLiteral("lote/a.pdf"), kGuia);
        const Execucao e = zvp({"--publicar", a, "--cliente", "12", "--tipo", "D", "--descricao", "x", "--avisos", "0",
                                "--dominio", "esc", "--login", "maria"},
                               "s3nh@ secreta\n");
        QVERIFY2(e.rc == 0, qPrintable(e.erros));
        QStringList logins;
        for (const QString& t : m_portal->targets())
            if (t.contains(kLogin))
                logins << t;
        // Login and domain go out upper-cased, and the password is sent as typed, its space
        // percent-encoded.
        QCOMPARE(logins, QStringList{"/printer/printer_login_b.asp?log=MARIA&psw=s3nh@%20secreta&dom=ESC"});
        // The folder the sending window used last.
        QVERIFY(publicacoes().value(0).contains(QStringLiteral("&idPasta=9&")));
    }

    void queueOnlyWritesTheQueueAsTheWindowWould()
    {
        const QString a = m_home->writeFile(QStringLiteral("lote/a.pdf"), kGuia);
        const QString b = m_home->writeFile(QStringLiteral("lote/b.pdf"), kRecibo);
        const Execucao e
            = zvp({"--publicar", a, b, "--cliente", "12", "--tipo", "R", "--descricao", "Relatório", "--observacao",
                   "linha 1", "--avisos", "x@y.com.br;z@y.com.br", "--pasta", "7", "--fila"});
        QVERIFY2(e.rc == 0, qPrintable(e.erros));
        // With --fila, each file prints "fila" in place of a portal number.
        QCOMPARE(e.saida, a + QStringLiteral("\tfila\n") + b + QStringLiteral("\tfila\n"));
        // The fields after each file's name, the same for both files, each line ending in CRLF.
        const QByteArray fim = ">@%1>@%Relat\xf3rio>@%>@%>@%linha 1>@%3x@y.com.br;z@y.com.br>@%0>@%>@%\r\n";
        QCOMPARE(test::readAll(core::Folders::queue() + QStringLiteral("/zvmf.rlx")),
                 "12>@%file001>@%a.pdf" + fim + "12>@%file002>@%b.pdf" + fim);
        // Each queued document is copied into the queue folder under the record's file001 or
        // file002 name.
        QCOMPARE(test::readAll(core::Folders::queueFiles() + QStringLiteral("/file002")), kRecibo);
        // Queueing alone never contacts the portal.
        QVERIFY(m_portal->targets().isEmpty());
    }
};

QTEST_MAIN(TestZvP)
#include "test_zvp.moc"
