// The backup window against a loopback portal: its texts and keys, a backup
// of the office's active publications into a temporary folder, names that
// clash, a document the portal cannot give, and the refusal without a session.
#include "WindowShots.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DialogService.h"
#include "platform/Regional.h"
#include "support/WindowFixture.h"
#include "transport/PortalAddress.h"
#include "ui/ButtonFace.h"
#include "ui/CommandBar.h"
#include "windows/frmBackup.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace zv;
using windows::frmBackup;

namespace {

// Fixed time given to the fixture as "now". entra takes the session date from it, so the portal's
// session answers match the clock the window reads.
const QDateTime kAgora(QDate(2026, 12, 11), QTime(10, 0));
// The same page is written twice: kLista with a leading slash for the list answer, and kDocumento
// without one for the document handler.
const QString kLista = QStringLiteral("/printer/consulta_b.asp");
const QString kDocumento = QStringLiteral("printer/consulta_b.asp");

using test::crlf;

// One publication as the portal lists it. The handler also serves conteudo as the file body for
// that id.
struct Documento {
    QString id;
    QString arquivo;
    QByteArray conteudo; // empty: the portal has no such document
};

} // namespace

// WindowFixture supplies m_portal, m_dialogs and the set-up and tear-down calls. m_destino is the
// folder chosen for backups, made fresh for each test.
class TestFrmBackup : public QObject, test::WindowFixture {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_destino;
    // Bodies served by the document handler, keyed by publication id and filled by publica.
    QMap<QString, QByteArray> m_conteudos;

    // The session answers carry the fixed clock's short date. Autentica with code 5 must then
    // succeed, and the portal's error text is printed when it does not.
    void entra()
    {
        const QString hoje = platform::Regional::shortDate(kAgora.date());
        m_portal->setSessionAnswers(hoje);
        QVERIFY2(core::Ambiente->Autentica(QStringLiteral("esc"), QStringLiteral("maria"), QStringLiteral("pw"), 5),
                 qPrintable(core::Ambiente->Erro()));
        QVERIFY(core::Ambiente->Logado());
    }

    // Builds the list page. Each record has 17 fields joined by ">@%": id in field 2, a title in
    // 3, the file name in 4 and the byte size in 5. Records are joined by "<!#" and followed by
    // their count, so three documents give three records and "3".
    void publica(const QList<Documento>& docs)
    {
        QStringList registros;
        for (const Documento& d : docs) {
            // QStringList(17) holds seventeen empty strings, so unused fields stay empty but keep
            // their positions.
            QStringList f(17);
            f[2] = d.id;
            f[3] = QStringLiteral("Documento ") + d.id;
            f[4] = d.arquivo;
            f[5] = QString::number(d.conteudo.size());
            registros << f.join(QStringLiteral(">@%"));
            m_conteudos[d.id] = d.conteudo;
        }
        m_portal->setAnswer(
            kLista,
            crlf({"Zorvelanta Printer", registros.join(QStringLiteral("<!#")), QString::number(docs.size()), ""}));
        // The id is read from "ia=...&" in the request. An unknown id, or a document with empty
        // conteudo, is answered with an empty body, because QMap::value returns an empty
        // QByteArray for missing keys.
        m_portal->setHandler(kDocumento, [this](const QString& alvo) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("ia=([^&]*)&")).match(alvo);
            return m.hasMatch() ? m_conteudos.value(m.captured(1)) : QByteArray();
        });
    }

    QString destino(const QString& nome) const { return QDir(m_destino->path()).filePath(nome); }
    // Hidden files are included so any dot-file written by the backup also shows up. Results are
    // sorted by name for stable comparisons.
    QStringList arquivosNoDestino() const
    {
        return QDir(m_destino->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The list is asked with a double slash, each document with one.
    QStringList pedidosLista() const { return pedidos(QStringLiteral("//printer/consulta_b.asp?")); }
    // The single-slash prefix does not match list requests, because their second character is also
    // a slash.
    QStringList pedidosDocumento() const { return pedidos(QStringLiteral("/printer/consulta_b.asp?")); }
    QStringList pedidos(const QString& inicio) const
    {
        QStringList r;
        for (const QString& t : m_portal->targets())
            if (t.startsWith(inicio))
                r << t;
        return r;
    }
    // Returns the last box text, or an empty string when no box was shown, so the QVERIFY2
    // messages are always printable.
    QString ultimaCaixa() const { return m_dialogs->boxes().isEmpty() ? QString() : m_dialogs->boxes().last().text; }

private Q_SLOTS:
    void init()
    {
        // Each test gets a fresh destination folder and an empty content map. It then starts an
        // environment with no session, and tests that need one call entra.
        setUpWindows({.now = kAgora});
        m_destino = std::make_unique<QTemporaryDir>();
        m_conteudos.clear();
        startedEnvironment();
    }
    void cleanup()
    {
        // The destination folder is deleted before the fixture is torn down.
        m_destino.reset();
        tearDownWindows();
    }

    void textsCaptionKeysAndPortalAddress()
    {
        frmBackup w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Zorvelanta Printer Backup"));
        auto* banner = w.findChild<QLabel*>(QStringLiteral("iblTexto"));
        QVERIFY(banner);
        QCOMPARE(banner->text(), QStringLiteral("Guarda no local desejado cópia de todas as publicações ativas"));
        QVERIFY(banner->alignment() & Qt::AlignHCenter);
        QCOMPARE(banner->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(banner->autoFillBackground());
        QVERIFY(w.findChild<QFrame*>(QStringLiteral("Line1")));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("ibl"))->text(), QStringLiteral("Arquivo"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Total"));
        QCOMPARE(w.pbBackup()->objectName(), QStringLiteral("pbBackup"));
        QCOMPARE(w.ProgressBar1()->objectName(), QStringLiteral("ProgressBar1"));
        QCOMPARE(w.pbBackup()->value(), 0);
        QCOMPARE(w.ProgressBar1()->value(), 0);

        QCOMPARE(w.comandos()->toolbar()->objectName(), QStringLiteral("tbBotoes"));
        QCOMPARE(w.comandos()->keys(), (QStringList{"keyBackup", "keySair"}));
        QCOMPARE(w.comandos()->action("keyBackup")->toolTip(), QStringLiteral("Inicia Backup de arquivos "));
        QCOMPARE(w.comandos()->action("keySair")->toolTip(), QStringLiteral("Fecha Backup"));
        QVERIFY(w.comandos()->toolbar()->isVisible());
        QVERIFY(!w.comandos()->fraBotoes()->isVisible());
        // A loopback portal has no www form; the office's portal has.
        QCOMPARE(w.urlPortal(), m_portal->baseUrl());
        test::guardaImagem(w, QStringLiteral("frmBackup-toolbar"));
        // With the loopback portal gone, a newly built window falls back to the office portal's
        // address.
        m_portal.reset();
        QCOMPARE(frmBackup().urlPortal(), QStringLiteral("http://www.portal.zorvelanta.com.br/"));

        // The exit key hides the window without showing any box.
        w.comandos()->trigger(QStringLiteral("keySair"));
        QVERIFY(!w.isVisible());
        QVERIFY(m_dialogs->boxes().isEmpty());
    }

    void plainButtonsWhenTheUserKeepsTheirColour()
    {
        // A set colour with the "Buton" setting at "0" makes the window show plain buttons in
        // fraBotoes instead of the toolbar.
        ui::ButtonFace::setCor(0xD8C8B8);
        core::Settings::write(core::Secao::Config, QStringLiteral("Buton"), QStringLiteral("0"));
        frmBackup w;
        w.show();
        QVERIFY(!w.comandos()->toolbar()->isVisible());
        QVERIFY(w.comandos()->fraBotoes()->isVisible());
        QCOMPARE(w.comandos()->button(QStringLiteral("cmdBackup"))->text(), QStringLiteral("Backup"));
        test::guardaImagem(w, QStringLiteral("frmBackup-plain"));
        QTest::mouseClick(w.comandos()->button(QStringLiteral("cmdSair")), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void backsUpEveryActiveDocumentWithMovingBars()
    {
        entra();
        // The middle document has a non-ASCII name and binary bytes that include a zero byte. Both
        // must reach the disk exactly as served.
        publica({{"900", "guia.pdf", "%PDF-guia"},
                 {"901", "relatório.xls", QByteArray("\x00\xff\x80", 3)},
                 {"902", "leiame.txt", "texto"}});
        m_dialogs->chooseFolderNext(m_destino->path());
        frmBackup w;
        w.show();
        QList<int> arquivo, total;
        bool teclaDesligada = true;
        // Every change of the per-file bar checks that the backup key is disabled and emCurso is
        // true. teclaDesligada stays true only if every step held.
        connect(w.pbBackup(), &QProgressBar::valueChanged, this, [&](int v) {
            arquivo << v;
            teclaDesligada = teclaDesligada && !w.comandos()->action("keyBackup")->isEnabled() && w.emCurso();
        });
        connect(w.ProgressBar1(), &QProgressBar::valueChanged, this, [&](int v) { total << v; });

        // trigger runs the whole backup before returning, so every check below follows from this
        // one call.
        w.comandos()->trigger(QStringLiteral("keyBackup"));

        QCOMPARE(m_dialogs->folderDialogs().size(), 1);
        QCOMPARE(m_dialogs->folderDialogs()[0].title, frmBackup::kTituloPasta);
        // Exactly one list request is made, with the query string shown.
        QCOMPARE(pedidosLista(), QStringList{"//printer/consulta_b.asp?s=4711&l=33&t=0&o=0&m=3"});
        QCOMPARE(pedidosDocumento().size(), 3);
        QCOMPARE(arquivosNoDestino(), (QStringList{"guia.pdf", "leiame.txt", "relatório.xls"}));
        QCOMPARE(test::readAll(destino("guia.pdf")), QByteArray("%PDF-guia"));
        QCOMPARE(test::readAll(destino("relatório.xls")), QByteArray("\x00\xff\x80", 3));
        QCOMPARE(test::readAll(destino("leiame.txt")), QByteArray("texto"));

        QVERIFY(teclaDesligada);
        // Each of the three files ends its bar at 100, and 50 appears at least once. The total bar
        // steps 1, 2, 3 up to a maximum of 3.
        QVERIFY(arquivo.count(100) == 3 && arquivo.contains(50));
        QCOMPARE(total, (QList<int>{1, 2, 3}));
        QCOMPARE(w.ProgressBar1()->maximum(), 3);
        QVERIFY(w.comandos()->action("keyBackup")->isEnabled());
        QVERIFY(!w.emCurso());

        // A single Information box reports the result, with its lines separated by CRLF.
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Information);
        QCOMPARE(m_dialogs->boxes()[0].title, QStringLiteral("Zorvelanta Printer"));
        const QStringList linhas = ultimaCaixa().split(QStringLiteral("\r\n"));
        QCOMPARE(linhas.value(0), QStringLiteral("Backup concluído."));
        QVERIFY2(linhas.contains(QStringLiteral("Publicações ativas: 3")), qPrintable(ultimaCaixa()));
        QVERIFY2(linhas.contains(QStringLiteral("Copiadas: 3")), qPrintable(ultimaCaixa()));
        // A depth of zero means every busy cursor set during the backup was undone.
        QCOMPARE(m_dialogs->busyDepth(), 0);
        test::guardaImagem(w, QStringLiteral("frmBackup-done"));
    }

    void clashingNamesGetNumbersAndTheUserFileIsKept()
    {
        entra();
        // Two documents share a name and a third carries "../" in front of it. The user's own
        // "guia.pdf" already sits in the folder.
        publica({{"900", "guia.pdf", "primeira"}, {"901", "guia.pdf", "segunda"}, {"902", "../guia.pdf", "terceira"}});
        {
            QFile f(destino("guia.pdf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("do usuario");
        }
        m_dialogs->chooseFolderNext(m_destino->path());
        frmBackup w;
        w.show();
        w.comandos()->trigger(QStringLiteral("keyBackup"));
        // The user's file is kept, the clashing copies get " (2)" and " (3)" before the extension
        // in list order, and "../guia.pdf" is stored as "_guia.pdf" inside the folder. The report
        // counts 2 renamed files.
        QCOMPARE(arquivosNoDestino(), (QStringList{"_guia.pdf", "guia (2).pdf", "guia (3).pdf", "guia.pdf"}));
        QCOMPARE(test::readAll(destino("guia.pdf")), QByteArray("do usuario"));
        QCOMPARE(test::readAll(destino("guia (2).pdf")), QByteArray("primeira"));
        QCOMPARE(test::readAll(destino("guia (3).pdf")), QByteArray("segunda"));
        QCOMPARE(test::readAll(destino("_guia.pdf")), QByteArray("terceira"));
        QDir acima(m_destino->path());
        acima.cdUp();
        QVERIFY(!QFile::exists(acima.filePath("guia.pdf")));
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Information);
        QVERIFY2(ultimaCaixa().contains(QStringLiteral("Gravadas com outro nome (o nome já existia na pasta): 2")),
                 qPrintable(ultimaCaixa()));
    }

    void aFailedDownloadIsCountedAndTheOthersGoOn()
    {
        entra();
        // Document 901 has empty content, so the handler answers it with an empty body.
        publica({{"900", "a.pdf", "aaa"}, {"901", "perdido.pdf", ""}, {"902", "c.pdf", "ccc"}});
        m_dialogs->chooseFolderNext(m_destino->path());
        frmBackup w;
        w.show();
        w.comandos()->trigger(QStringLiteral("keyBackup"));
        QCOMPARE(arquivosNoDestino(), (QStringList{"a.pdf", "c.pdf"}));
        // The total bar still reaches 3, since the failed document counts as processed, while the
        // box turns to Exclamation.
        QCOMPARE(w.ProgressBar1()->value(), 3);
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Exclamation);
        const QStringList linhas = ultimaCaixa().split(QStringLiteral("\r\n"));
        QVERIFY2(linhas.contains(QStringLiteral("Copiadas: 2")), qPrintable(ultimaCaixa()));
        QVERIFY2(linhas.contains(QStringLiteral("Não copiadas: 1")), qPrintable(ultimaCaixa()));
        QVERIFY2(linhas.contains(QStringLiteral("perdido.pdf: Arquivo não encontrador!")), qPrintable(ultimaCaixa()));
    }

    void refusesWithoutSessionAndStopsOnACancelledFolder()
    {
        // First part, with no entra: there is no session, so the window refuses before asking for
        // a folder or calling the portal.
        publica({{"900", "a.pdf", "aaa"}});
        {
            frmBackup w;
            w.show();
            w.comandos()->trigger(QStringLiteral("keyBackup"));
            QCOMPARE(m_dialogs->texts(), QStringList{frmBackup::kSemSessao});
            QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Exclamation);
            QVERIFY(m_dialogs->folderDialogs().isEmpty());
            QVERIFY(pedidosDocumento().isEmpty() && pedidosLista().isEmpty());
        }
        entra();
        // Forgets the boxes recorded so far, so the second part counts only its own.
        m_dialogs->clear();
        m_dialogs->cancelFolderNext();
        frmBackup w;
        w.show();
        w.comandos()->trigger(QStringLiteral("keyBackup"));
        QCOMPARE(m_dialogs->folderDialogs().size(), 1);
        QVERIFY(m_dialogs->boxes().isEmpty());
        QVERIFY(pedidosLista().isEmpty());
        QVERIFY(arquivosNoDestino().isEmpty());
    }

    void aFolderThatIsNotThereOrAListThatFailsIsSaidAndNothingIsFetched()
    {
        entra();
        // A path inside the temporary folder that was never created. The window must report it and
        // must not request the list.
        m_dialogs->chooseFolderNext(destino("nao-existe"));
        frmBackup w;
        w.show();
        w.comandos()->trigger(QStringLiteral("keyBackup"));
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QVERIFY2(ultimaCaixa().startsWith(QStringLiteral("A pasta escolhida não existe:")), qPrintable(ultimaCaixa()));
        QVERIFY(pedidosLista().isEmpty());

        m_dialogs->clear();
        // The list answer has an empty record field and a count of 0. This gives the "no files"
        // box, no document requests, and the key enabled again.
        m_portal->setAnswer(kLista, crlf({"Zorvelanta Printer", "", "0", ""}));
        m_dialogs->chooseFolderNext(m_destino->path());
        // The same window is used again, showing that the earlier refused attempt left it ready.
        w.comandos()->trigger(QStringLiteral("keyBackup"));
        QCOMPARE(m_dialogs->texts(), QStringList{"Não existem Arquivos para esta consulta!"});
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Exclamation);
        QVERIFY(pedidosDocumento().isEmpty());
        QVERIFY(w.comandos()->action("keyBackup")->isEnabled());
    }

    void closingDuringABackupStopsItAfterTheDocumentInHand()
    {
        entra();
        publica({{"900", "a.pdf", "a"}, {"901", "b.pdf", "b"}, {"902", "c.pdf", "c"}});
        m_dialogs->chooseFolderNext(m_destino->path());
        frmBackup w;
        w.show();
        // Closing as soon as the first file's bar reaches 100 lets that document finish and stops
        // before the next request. The report then says the backup was interrupted with two
        // documents not processed.
        connect(w.pbBackup(), &QProgressBar::valueChanged, this, [&](int v) {
            if (v == 100)
                w.close();
        });
        w.comandos()->trigger(QStringLiteral("keyBackup"));
        QCOMPARE(arquivosNoDestino(), QStringList{"a.pdf"});
        QCOMPARE(pedidosDocumento().size(), 1);
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QVERIFY2(ultimaCaixa().startsWith(QStringLiteral("Backup interrompido.")), qPrintable(ultimaCaixa()));
        QVERIFY2(ultimaCaixa().contains(QStringLiteral("Não processadas: 2")), qPrintable(ultimaCaixa()));
        // QTRY_VERIFY spins the event loop until the window is hidden, as the close may only
        // complete after trigger returns.
        QTRY_VERIFY(!w.isVisible());
    }
};

// QTEST_MAIN builds the QApplication the window needs.
QTEST_MAIN(TestFrmBackup)
#include "test_frmbackup.moc"
