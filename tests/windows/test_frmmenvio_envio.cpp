// The sending window's actions: a document chosen, validated and queued;
// a queued one removed; the queue published through the loopback portal and
// a real FTP server, each accepted document leaving the queue.
#include "WindowShots.h"
#include "consultation/classConsultar.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DialogService.h"
#include "platform/Regional.h"
#include "support/FtpServer.h"
#include "support/WindowFixture.h"
#include "ui/ButtonFace.h"
#include "ui/CommandBar.h"
#include "windows/SeletorData.h"
#include "windows/SeletorEmpresas.h"
#include "windows/frmMEnvio.h"
#include "windows/frmMonitor.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace zv;
using windows::frmMEnvio;
using windows::SeletorData;
using windows::SeletorEmpresas;

namespace {

// Fixed clock for every test; the date checks and the "today" sent in the login answers both come
// from it.
const QDateTime kAgora(QDate(2026, 3, 10), QTime(10, 0));
// Publication path; preparaPortal attaches a handler to it, and publicacoes filters recorded
// requests by it.
const QString kPublica = QStringLiteral("/printer/publica_b_novo.asp");
// Same synchronisation answer as in the grid tests: two companies, with client codes 12 and 7.
const QByteArray kSincronia = platform::toCp1252(
    QStringLiteral("Zorvelanta Printer|*+4|*+12>@%3>@%Alfa Comércio<!#7>@%3>@%Beta Ltda|*+21>@%Ana<!#22>@%Bruno"));
// Two documents with different contents and sizes, so a file uploaded over FTP can be matched to
// its source byte for byte.
const QByteArray kGuia = "%PDF-1.4\nguia de pagamento\n" + QByteArray(2500, 'g') + "\n%%EOF\n";
const QByteArray kBalanco = "%PDF-1.4\nbalanco anual\n" + QByteArray(1234, 'b') + "\n%%EOF\n";

// The queue line of the payment document the tests add.
const QByteArray kLinhaGuia
    = "12>@%file001>@%guia.pdf>@%0>@%Guia ICMS>@%11/03/2026>@%>@%Pagar no banco@|-at\xe9 o dia 20>@%1>@%1234,56>@%"
      "20/03/2026>@%\r\n";
// Expected index line for balanco(): the clients come out as 12*7 even though the document lists 7
// first, the order the selector reports them in. Accented text is stored as single Windows-1252
// bytes, and, as in kLinhaGuia, the observation's line break is stored as a marker inside the
// field.
const QByteArray kLinhaBalanco = "12*7>@%file002>@%balanco.pdf>@%1>@%Balan\xe7o anual>@%>@%>@%>@%0>@%0>@%>@%\r\n";

QString indice()
{
    return QDir::homePath() + QStringLiteral("/.local/share/ZorvelantaPrinter/queqe/zvmf.rlx");
}
// Folder of the queued copies, named file001, file002 and so on in the order documents are added;
// removing or publishing a record deletes its copy.
QString copias()
{
    return QDir::homePath() + QStringLiteral("/.local/share/ZorvelantaPrinter/queqe/files");
}

// Finds a control by object name; a missing one ends the whole run with qFatal instead of crashing
// later on a null pointer.
template <class W>
W* filho(QWidget& w, const char* nome)
{
    auto* c = w.findChild<W*>(QLatin1String(nome));
    if (!c)
        qFatal("no control %s", nome);
    return c;
}

// A document as the fields describe it.
struct Documento {
    QString arquivo;
    QList<qint32> clientes;
    int tipo = 0;
    QString descricao;
    // An empty optional leaves that date picker with no date.
    std::optional<QDate> ativacao, expiracao, vencimento;
    QString valor;
    QString observacao;
    frmMEnvio::ModoAviso aviso = frmMEnvio::ContatoPrincipal;
    // The folder typed into txtPasta; it becomes idPasta in the publication request and is saved
    // for the next window.
    QString pasta = QStringLiteral("7");
};

} // namespace

class TestFrmMEnvioEnvio : public QObject, test::WindowFixture {
    Q_OBJECT
    std::unique_ptr<test::FtpServer> m_ftp;
    // Paths of the two user documents, written afresh in init for each test.
    QString m_guia, m_balanco;
    // Counts calls to the publication handler; init resets it so the returned ids start at 501 in
    // every test.
    int m_publicacoes = 0;
    QSet<int> m_recusadas; // publications (1, 2 ...) the portal refuses

    void preparaPortal()
    {
        // The login answers carry today's date in the regional short format that the environment
        // reads back.
        const QString hoje = platform::Regional::shortDate(kAgora.date());
        m_portal->setAnswer(QStringLiteral("printer/sincroniza.asp"), kSincronia);
        // The login answer carries the local FTP server's address and credentials, so uploads
        // reach m_ftp. The values 4711 and 33 show up as s= and l= in every publication and notice
        // request.
        m_portal->setAnswer(
            QStringLiteral("printer/printer_login_b.asp"),
            test::crlf({"Zorvelanta Printer", "4711", "x", "Maria Souza", m_ftp->address(), m_ftp->user(),
                        m_ftp->password(), "Escritório Central", "33", "21", "logo21.gif", hoje, "0", "gif", "2"}));
        m_portal->setAnswer(
            QStringLiteral("printer/printer_login_conf_b.asp"),
            test::crlf({"Zorvelanta Printer", hoje, m_ftp->address(), m_ftp->user(), m_ftp->password()}));
        // The n-th publication answers id 500+n, so two accepted documents give ids 501 and 502. A
        // number listed in m_recusadas instead gets an error whose reason ends up in the log and
        // the final message.
        m_portal->setHandler(kPublica, [this](const QString&) {
            const int n = ++m_publicacoes;
            if (m_recusadas.contains(n))
                return test::crlf({"Erro", "Pasta inexistente no portal"});
            return test::crlf({"Zorvelanta Printer", QString::number(500 + n), "ok"});
        });
        // One contact for the notice on the first company, and a confirmation answer for the
        // notice request that follows it.
        m_portal->setAnswer(QStringLiteral("printer/avisos_b.asp"),
                            test::crlf({"Zorvelanta Printer", "Alfa Comércio", "João;joao@alfa.com.br"}));
        m_portal->setAnswer(QStringLiteral("/printer/avisos.asp"), test::crlf({"Zorvelanta Printer", "1"}));
    }

    void entra()
    {
        // Opens a session on the environment; publishing needs one, as
        // sendAsksForALoginWhenThereIsNoSession shows.
        QVERIFY2(core::Ambiente->Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 5),
                 qPrintable(core::Ambiente->Erro()));
        QVERIFY(core::Ambiente->Logado());
    }

    Documento guia() const
    {
        Documento d;
        d.arquivo = m_guia;
        d.clientes = {12};
        d.tipo = 0;
        d.descricao = QStringLiteral("Guia ICMS");
        d.ativacao = QDate(2026, 3, 11);
        d.vencimento = QDate(2026, 3, 20);
        // Typed in the regional format; the publication sends it as 1234.56.
        d.valor = QStringLiteral("1.234,56");
        d.observacao = QStringLiteral("Pagar no banco\naté o dia 20");
        return d;
    }

    Documento balanco() const
    {
        Documento d;
        d.arquivo = m_balanco;
        d.clientes = {7, 12};
        d.tipo = 1;
        d.descricao = QStringLiteral("Balanço anual");
        // No notice, so its publication logs "Sem Avisos" and makes no notice request.
        d.aviso = frmMEnvio::SemAviso;
        return d;
    }

    // Fills the fields as a person would and picks the document with "...".
    void preenche(frmMEnvio& w, const Documento& d)
    {
        filho<SeletorEmpresas>(w, "cboCliente")->marca(d.clientes);
        filho<QComboBox>(w, "cboTipoDoctos")->setCurrentIndex(d.tipo);
        filho<QLineEdit>(w, "txtDescricao")->setText(d.descricao);
        filho<SeletorData>(w, "dtpAtivacao")->setData(d.ativacao);
        filho<SeletorData>(w, "dtpExpiracao")->setData(d.expiracao);
        // The due date and amount are set only when given, so a document without them leaves those
        // fields as they are.
        if (d.vencimento)
            filho<SeletorData>(w, "dtpVencimento")->setData(d.vencimento);
        if (!d.valor.isEmpty())
            filho<QLineEdit>(w, "txtValor")->setText(d.valor);
        filho<QPlainTextEdit>(w, "txtObs")->setPlainText(d.observacao);
        w.setModoAviso(d.aviso);
        filho<QLineEdit>(w, "txtPasta")->setText(d.pasta);
        // The file dialog answer is queued before the click that opens it. With no file, Text1 is
        // emptied so the "no document" refusal fires.
        if (!d.arquivo.isEmpty()) {
            m_dialogs->openFileNext(d.arquivo);
            QTest::mouseClick(filho<QPushButton>(w, "cmdDocto"), Qt::LeftButton);
        } else {
            filho<QLineEdit>(w, "Text1")->clear();
        }
    }

    void adiciona(frmMEnvio& w, const Documento& d)
    {
        preenche(w, d);
        // cmdEnviar adds the filled document to the queue; it does not publish it.
        QTest::mouseClick(filho<QPushButton>(w, "cmdEnviar"), Qt::LeftButton);
    }

    QStringList log(frmMEnvio& w)
    {
        QStringList linhas;
        auto* lista = filho<QListWidget>(w, "lstLog");
        for (int i = 0; i < lista->count(); ++i)
            linhas << lista->item(i)->text();
        return linhas;
    }

    QStringList publicacoes() const
    {
        QStringList alvos;
        for (const QString& t : m_portal->targets())
            if (t.startsWith(QLatin1Char('/') + kPublica + QLatin1Char('?')))
                alvos << t;
        return alvos;
    }

    // The queue of the two documents, added through the window.
    void filaDeDois(frmMEnvio& w)
    {
        adiciona(w, guia());
        adiciona(w, balanco());
        // The two documents are written in the order they were added.
        QCOMPARE(test::readAll(indice()), kLinhaGuia + kLinhaBalanco);
        m_dialogs->clear();
        // Clearing the recorded targets leaves publicacoes counting only the publishing run;
        // preparaPortal then installs the answers again.
        m_portal->clear();
        preparaPortal();
    }

private Q_SLOTS:
    void init()
    {
        setUpWindows({.now = kAgora});
        // Each test gets its own FTP server; if it fails to start, the assertion prints the server
        // output.
        m_ftp = std::make_unique<test::FtpServer>();
        QVERIFY2(m_ftp->started(), qPrintable(m_ftp->output()));
        // Counters are reset per test so handler ids and refusals do not carry over between tests.
        m_publicacoes = 0;
        m_recusadas.clear();
        preparaPortal();
        startedEnvironment();
        m_guia = m_home->writeFile(QStringLiteral("Documentos/guia.pdf"), kGuia);
        m_balanco = m_home->writeFile(QStringLiteral("Documentos/balanco.pdf"), kBalanco);
    }
    void cleanup()
    {
        // Removes any login hook a test installed through usaJanelas, before the environment and
        // the server go away.
        windows::frmMonitor::usaJanelas({});
        delete std::exchange(core::Ambiente, nullptr);
        m_ftp.reset();
        tearDownWindows();
    }

    void aValidPaymentDocumentIsQueuedAndShownSelected()
    {
        frmMEnvio w;
        w.show();
        // The window opened on an absent queue: the loader's message, and the
        // companies synchronised all the same.
        QCOMPARE(m_dialogs->texts(), QStringList{"Problemas ao carregar a fila!"});
        QCOMPARE(filho<QComboBox>(w, "cboCliente")->count(), 2);
        m_dialogs->clear();

        adiciona(w, guia());
        QVERIFY2(m_dialogs->boxes().isEmpty(), qPrintable(m_dialogs->texts().join("\n")));
        QCOMPARE(m_dialogs->openFileDialogs().size(), 1);
        QCOMPARE(test::readAll(indice()), kLinhaGuia);
        // The queue keeps its own copy of the document, identical to the user's file.
        QCOMPARE(test::readAll(copias() + QStringLiteral("/file001")), kGuia);
        QCOMPARE(w.modelo()->rowCount(), 1);
        // The newly added record becomes the selected grid row, and Text1 is emptied ready for the
        // next document.
        QCOMPARE(filho<QTableView>(w, "grdFila")->currentIndex().row(), 0);
        QCOMPARE(w.modelo()->index(0, 3).data().toString(), QStringLiteral("guia.pdf"));
        QCOMPARE(filho<QLineEdit>(w, "Text1")->text(), QString());
        // The folder is saved to the settings when a document is queued; a second window later
        // offers it again.
        QCOMPARE(core::Settings::read(core::Secao::mEnvio, QStringLiteral("Pasta")), QStringLiteral("7"));

        // A second one goes below it and is the one selected.
        adiciona(w, balanco());
        QCOMPARE(test::readAll(indice()), kLinhaGuia + kLinhaBalanco);
        QCOMPARE(filho<QTableView>(w, "grdFila")->currentIndex().row(), 1);
        QCOMPARE(w.modelo()->index(1, 2).data().toString(), QStringLiteral("(2)Empresas"));
        // The selector reports 12 before 7, the same order written into the index line.
        QCOMPARE(filho<SeletorEmpresas>(w, "cboCliente")->marcadas(), (QList<qint32>{12, 7}));
        QCOMPARE(w.modoAviso(), frmMEnvio::SemAviso);

        // Selecting the first shows its companies and notice choice again.
        w.MostraLinha(1);
        // Showing the first record restores its single company and its notice choice over what the
        // second one left.
        QCOMPARE(filho<SeletorEmpresas>(w, "cboCliente")->marcadas(), QList<qint32>{12});
        QCOMPARE(w.modoAviso(), frmMEnvio::ContatoPrincipal);
        QVERIFY(filho<QWidget>(w, "fraPagto")->isVisible());

        // The folder chosen is offered again in the next window.
        frmMEnvio outra;
        outra.show();
        QCOMPARE(filho<QLineEdit>(outra, "txtPasta")->text(), QStringLiteral("7"));
    }

    void aFileDroppedOnTheWindowIsTheDocument()
    {
        frmMEnvio w;
        w.show();
        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(m_balanco)});
        // Over the observation box as well: the window takes the file.
        auto* obs = filho<QPlainTextEdit>(w, "txtObs");
        const QPoint ponto = obs->mapTo(&w, obs->rect().center());
        QDragEnterEvent entra(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &entra);
        QVERIFY(entra.isAccepted());
        QDropEvent solta(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &solta);
        QCOMPARE(filho<QLineEdit>(w, "Text1")->text(), m_balanco);
        QCOMPARE(obs->toPlainText(), QString());
        QVERIFY(!obs->viewport()->acceptDrops());
    }

    void eachRefusalShowsItsMessageAndFocusesItsControl()
    {
        // Each case changes one field of the payment document, then names the expected start of
        // the message and the control that must receive focus.
        struct Caso {
            const char* nome;
            std::function<void(Documento&)> muda;
            QString inicio;
            const char* controle;
        };
        const QList<Caso> casos = {
            {"no company", [](Documento& d) { d.clientes.clear(); },
             "É necessário selecionar um ou mais clientes para o arquivo guia.pdf!", "cboCliente"},
            {"blank description", [](Documento& d) { d.descricao = QStringLiteral("   "); },
             "Descrição deve ser preenchido para o arquivo guia.pdf!", "txtDescricao"},
            {"activation before today", [](Documento& d) { d.ativacao = QDate(2026, 3, 9); },
             "A data de ativação não pode ser menor que a data de hoje para o arquivo guia.pdf!", "dtpAtivacao"},
            {"activation on the due date", [](Documento& d) { d.ativacao = QDate(2026, 3, 20); },
             "A data de ativação não pode ser maior ou igual a data vencimento", "dtpAtivacao"},
            {"expiry today", [](Documento& d) { d.expiracao = QDate(2026, 3, 10); },
             "A data de expiração não pode ser menor ou igual a data de hoje para o arquivo guia.pdf!", "dtpExpiracao"},
            {"no folder", [](Documento& d) { d.pasta.clear(); }, "Selecione uma pasta para o arquivo guia.pdf!",
             "txtPasta"},
            {"no document", [](Documento& d) { d.arquivo.clear(); }, "Escolha o documento a ser enviado!", "Text1"},
            {"amount that is no number", [](Documento& d) { d.valor = QStringLiteral("12,3,4"); },
             "Valor inválido para o arquivo guia.pdf!", "txtValor"},
            {"address list without addresses", [](Documento& d) { d.aviso = frmMEnvio::ListaEnderecos; },
             "Informe os endereços de e-mail do aviso para o arquivo guia.pdf!", "txtEmails"},
        };
        // Each case uses a fresh window and cleared dialogs, so exactly one refusal box is
        // expected.
        for (const Caso& caso : casos) {
            frmMEnvio w;
            w.show();
            m_dialogs->clear();
            Documento d = guia();
            caso.muda(d);
            adiciona(w, d);
            QVERIFY2(m_dialogs->boxes().size() == 1, caso.nome);
            const platform::MessageBoxRequest& caixa = m_dialogs->boxes()[0];
            QVERIFY2(caixa.text.startsWith(caso.inicio), qPrintable(QString::fromUtf8(caso.nome) + ": " + caixa.text));
            QCOMPARE(caixa.icon, platform::Icon::Exclamation);
            QCOMPARE(caixa.title, QStringLiteral("Zorvelanta Printer"));
            QWidget* esperado = filho<QWidget>(w, caso.controle);
            QWidget* foco = w.focusWidget();
            // Focus may sit on a child of the named control (for example inside a date selector),
            // so an ancestor match is accepted.
            QVERIFY2(foco && (foco == esperado || esperado->isAncestorOf(foco)),
                     qPrintable(QString::fromUtf8(caso.nome) + ": focus on "
                                + (foco ? foco->objectName() : QStringLiteral("nothing"))));
            // A refused document never creates the queue index.
            QVERIFY2(!QFile::exists(indice()), caso.nome);
        }
    }

    void removeTakesOutTheSelectedRecordAndLeavesTheOthersByteIdentical()
    {
        frmMEnvio w;
        w.show();
        filaDeDois(w);
        // A third copy of the payment document becomes file003; terceira keeps its exact bytes for
        // the later comparison.
        adiciona(w, guia());
        const QByteArray terceira = test::readAll(indice()).mid(kLinhaGuia.size() + kLinhaBalanco.size());
        auto* grade = filho<QTableView>(w, "grdFila");
        m_dialogs->clear();

        // "No" keeps everything.
        grade->setCurrentIndex(w.modelo()->index(1, 1));
        // With no answer queued, the question is answered No, so nothing changes.
        QTest::mouseClick(filho<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Question);
        QVERIFY(m_dialogs->boxes()[0].text.contains(QStringLiteral("balanco.pdf")));
        QCOMPARE(w.modelo()->rowCount(), 3);

        m_dialogs->answerNext(platform::Answer::Yes);
        QTest::mouseClick(filho<QPushButton>(w, "Command1"), Qt::LeftButton);
        // Only the removed line is gone; the other two keep their exact bytes, and only the
        // removed record's copy is deleted.
        QCOMPARE(test::readAll(indice()), kLinhaGuia + terceira);
        QVERIFY(!QFile::exists(copias() + QStringLiteral("/file002")));
        QVERIFY(QFile::exists(copias() + QStringLiteral("/file001")));
        QVERIFY(QFile::exists(copias() + QStringLiteral("/file003")));
        QCOMPARE(w.modelo()->rowCount(), 2);
        QCOMPARE(w.modelo()->index(1, 3).data().toString(), QStringLiteral("guia.pdf"));

        // A damaged index is never rewritten.
        QFile f(indice());
        QVERIFY(f.open(QIODevice::Append));
        f.write("12>@%file009>@%curta.pdf>@%1\r\n");
        f.close();
        const QByteArray danificado = test::readAll(indice());
        m_dialogs->clear();
        m_dialogs->answerNext(platform::Answer::Yes);
        grade->setCurrentIndex(w.modelo()->index(0, 1));
        QTest::mouseClick(filho<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(m_dialogs->boxes().size(), 2);
        QVERIFY(m_dialogs->boxes()[1].text.startsWith(QStringLiteral("A fila de envio tem linhas danificadas")));
        QCOMPARE(m_dialogs->boxes()[1].icon, platform::Icon::Exclamation);
        QCOMPARE(test::readAll(indice()), danificado);
        QVERIFY(QFile::exists(copias() + QStringLiteral("/file001")));
    }

    void sendPublishesTheQueueInOrderAndEmptiesIt()
    {
        entra();
        frmMEnvio w;
        w.show();
        filaDeDois(w);
        bool fotografada = false;
        // Takes one screenshot once progress passes 1200, while the publication is still running.
        connect(filho<QProgressBar>(w, "pbEnvio"), &QProgressBar::valueChanged, this, [&](int valor) {
            if (!fotografada && valor > 1200) {
                fotografada = true;
                test::guardaImagem(w, QStringLiteral("frmMEnvio-publicando-toolbar"));
            }
        });

        // Publishing runs to the end within this call; everything below is checked right after it
        // returns.
        w.comandos()->trigger(QStringLiteral("keyEnviar"));

        QCOMPARE(m_ftp->file("guia.pdf"), kGuia);
        QCOMPARE(m_ftp->file("balanco.pdf"), kBalanco);
        // Expected requests: the amount goes with a dot, the CRLF observation as %0D%0A, and
        // accents as Windows-1252 percent escapes. The second document sends no date or amount
        // fields, and its clients go as 12*7.
        QCOMPARE(publicacoes(),
                 (QStringList{
                     QStringLiteral("//printer/publica_b_novo.asp?l=33&s=4711&e=12&t=P&a=11/03/2026&email=&"
                                    "v=20/03/2026&r=1234.56&d=Guia+ICMS&o=Pagar+no+banco%0D%0Aat%E9+o+dia+20&"
                                    "f=guia.pdf&Parametro1=&Parametro2=&Parametro3=&Parametro4=&Parametro5=&"
                                    "idPasta=7&Admin=2&Email="),
                     QStringLiteral("//printer/publica_b_novo.asp?l=33&s=4711&e=12*7&t=R&email=&d=Balan%E7o+anual&"
                                    "o=&f=balanco.pdf&Parametro1=&Parametro2=&Parametro3=&Parametro4=&Parametro5=&"
                                    "idPasta=7&Admin=2&Email="),
                 }));
        QStringList avisos;
        for (const QString& t : m_portal->targets())
            if (t.contains(QStringLiteral("avisos")))
                avisos << t;
        // Only the first document has a notice; both notice requests use u=501, the id the portal
        // gave its publication.
        QCOMPARE(avisos,
                 (QStringList{QStringLiteral("/printer/avisos_b.asp?l=33&s=4711&a=l&t=1&u=501&"),
                              QStringLiteral("//printer/avisos.asp?l=33&s=4711&a=e&u=501&i=joao@alfa.com.br")}));
        const QStringList transferencia = {"Iniciando Transmissão do Arquivo",
                                           "Conectado",
                                           "Transmitindo",
                                           "Arquivo Fechado",
                                           "Internet Fechada",
                                           "Arquivo Transmitido",
                                           "Publicação concluída",
                                           "Iniciando processo de Avisos"};
        // Per document: a heading, the same transfer steps, then either the notice result or "Sem
        // Avisos", and finally the published line.
        const QStringList esperado = QStringList{"Documento 1 de 2: guia.pdf"} + transferencia
            + QStringList{"Cliente: Alfa Comércio", "  João <joao@alfa.com.br> - Enviado", "Publicado: guia.pdf",
                          "Documento 2 de 2: balanco.pdf"}
            + transferencia + QStringList{"Sem Avisos", "Publicado: balanco.pdf"};
        QCOMPARE(log(w), esperado);
        QVERIFY(fotografada);

        // Both left the queue; the next consultation opens on both.
        QCOMPARE(test::readAll(indice()), QByteArray());
        QVERIFY(QDir(copias()).entryList(QDir::Files).isEmpty());
        QCOMPARE(w.modelo()->rowCount(), 0);
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Information);
        QCOMPARE(m_dialogs->boxes()[0].text, QStringLiteral("2 documento(s) publicado(s)."));
        QVERIFY(core::Ambiente->Enviado());
        // Accepted ids are joined with '*', and the next consultation filters on exactly those
        // ids.
        QCOMPARE(core::Ambiente->UltimosIds, QStringLiteral("501*502"));
        QVERIFY(core::Ambiente->novaConsulta()->urlFiltro(true).endsWith(QStringLiteral("&li=501*502")));
        QCOMPARE(filho<QLabel>(w, "iblDocumento")->text(),
                 QStringLiteral("Envio concluído: 2 publicado(s), 0 na fila"));
        // The user's own documents are untouched.
        QCOMPARE(test::readAll(m_guia), kGuia);
    }

    void aRefusedDocumentStaysQueuedWithThePortalsReason()
    {
        entra();
        frmMEnvio w;
        w.show();
        filaDeDois(w);
        // The second publication is refused; the first still goes through.
        m_recusadas = {2};
        w.comandos()->trigger(QStringLiteral("keyEnviar"));

        QCOMPARE(publicacoes().size(), 2);
        // Only the accepted document left the queue; the refused one keeps its line and its copy
        // file002.
        QCOMPARE(test::readAll(indice()), kLinhaBalanco);
        QVERIFY(QFile::exists(copias() + QStringLiteral("/file002")));
        QVERIFY(!QFile::exists(copias() + QStringLiteral("/file001")));
        const QString motivo
            = QStringLiteral("Problemas na criação do Registro de Transferência! Pasta inexistente no portal");
        QVERIFY(log(w).contains(QStringLiteral("Houveram erros durante a publicação!")));
        QCOMPARE(log(w).last(), QStringLiteral("Não publicado: ") + motivo);
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Exclamation);
        QVERIFY2(m_dialogs->boxes()[0].text.contains(QStringLiteral("balanco.pdf: ") + motivo),
                 qPrintable(m_dialogs->boxes()[0].text));
        QCOMPARE(w.modelo()->rowCount(), 1);
        QCOMPARE(w.modelo()->index(0, 3).data().toString(), QStringLiteral("balanco.pdf"));
        // The accepted one is what the next consultation shows.
        QVERIFY(core::Ambiente->Enviado());
        // Only the accepted id is recorded for the next consultation.
        QCOMPARE(core::Ambiente->UltimosIds, QStringLiteral("501"));
    }

    void sendAsksForALoginWhenThereIsNoSession()
    {
        frmMEnvio w;
        w.show();
        filaDeDois(w);
        bool entraNoLogin = false;
        int logins = 0;
        // The first hook given to usaJanelas is called when a login is needed. It counts the calls
        // and, once entraNoLogin is set, opens the session so the same send goes ahead.
        windows::frmMonitor::usaJanelas({[&](QWidget*) {
                                             ++logins;
                                             if (entraNoLogin)
                                                 entra();
                                         },
                                         {},
                                         {},
                                         {}});
        w.comandos()->trigger(QStringLiteral("keyEnviar"));
        QCOMPARE(logins, 1);
        // Without a session after the login hook, sending is refused and the queue stays as it
        // was.
        QCOMPARE(m_dialogs->texts(), QStringList{"Não é possível enviar documentos sem estar logado!"});
        QVERIFY(publicacoes().isEmpty());
        QCOMPARE(test::readAll(indice()), kLinhaGuia + kLinhaBalanco);

        entraNoLogin = true;
        m_dialogs->clear();
        w.comandos()->trigger(QStringLiteral("keyEnviar"));
        QCOMPARE(logins, 2);
        QCOMPARE(publicacoes().size(), 2);
        QCOMPARE(test::readAll(indice()), QByteArray());
    }

    void anotherProgramsPublicationKeepsThisOneWaiting()
    {
        entra();
        frmMEnvio w;
        w.show();
        filaDeDois(w);
        // A capture program of the same user is publishing the queue.
        QLockFile outra(QFileInfo(indice()).absolutePath() + QStringLiteral("/envio.lock"));
        QVERIFY(outra.tryLock(0));
        w.comandos()->trigger(QStringLiteral("keyEnviar"));
        QCOMPARE(m_dialogs->texts(), QStringList{"Aguarde o fim da publicação que está em andamento!"});
        QVERIFY(publicacoes().isEmpty());
        // Once the lock is released, the same command publishes both documents.
        outra.unlock();
        w.comandos()->trigger(QStringLiteral("keyEnviar"));
        QCOMPARE(publicacoes().size(), 2);
    }

    void leavingDuringAPublicationAsksAndStopsBetweenDocuments()
    {
        ui::ButtonFace::setCor(0xD8C8B8);
        // Plain buttons: in this presentation, cmdSalvar starts the publication.
        core::Settings::write(core::Secao::Config, QStringLiteral("Buton"), QStringLiteral("0"));
        entra();
        frmMEnvio w;
        w.show();
        QVERIFY(w.comandos()->fraBotoes()->isVisible());
        filaDeDois(w);
        bool pedido = false;
        // At progress 1200 the handler checks that the other commands are disabled, then answers
        // Yes to the leave question and clicks cmdSair while the publication is still running.
        connect(filho<QProgressBar>(w, "pbEnvio"), &QProgressBar::valueChanged, this, [&](int valor) {
            if (pedido || valor < 1200)
                return;
            pedido = true;
            test::guardaImagem(w, QStringLiteral("frmMEnvio-publicando-plain"));
            // Everything but leaving is closed to the user meanwhile.
            QVERIFY(!filho<QPushButton>(w, "cmdEnviar")->isEnabled());
            QVERIFY(!w.comandos()->button(QStringLiteral("cmdSalvar"))->isEnabled());
            m_dialogs->answerNext(platform::Answer::Yes);
            QTest::mouseClick(w.comandos()->button(QStringLiteral("cmdSair")), Qt::LeftButton);
        });
        QTest::mouseClick(w.comandos()->button(QStringLiteral("cmdSalvar")), Qt::LeftButton);

        QVERIFY(pedido);
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Question);
        QVERIFY(m_dialogs->boxes()[0].text.startsWith(QStringLiteral("Há uma publicação em andamento.")));
        // The document in hand was finished; the other stays queued.
        QCOMPARE(m_ftp->file("guia.pdf"), kGuia);
        QCOMPARE(publicacoes().size(), 1);
        QCOMPARE(test::readAll(indice()), kLinhaBalanco);
        QVERIFY(m_dialogs->boxes().last().text.contains(QStringLiteral("O envio foi interrompido; 1 documento(s)")));
        // After the interruption message, the window closes by itself within three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 3000);
    }
};

QTEST_MAIN(TestFrmMEnvioEnvio)
#include "test_frmmenvio_envio.moc"
