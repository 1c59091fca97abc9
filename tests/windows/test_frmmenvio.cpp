// The sending window over the send queue: loading, the grid, the row display.
#include "WindowShots.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DialogService.h"
#include "support/WindowFixture.h"
#include "ui/ButtonFace.h"
#include "ui/CommandBar.h"
#include "ui/Twips.h"
#include "windows/SeletorData.h"
#include "windows/frmMEnvio.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

using namespace zv;
using windows::frmMEnvio;
using windows::SeletorData;

namespace {

// Fixed "today" for the fixture clock; the activation and due dates that filaDeQuatro writes fall
// after it, and init builds the clock from it at 10:00.
const QDate kHoje(2026, 3, 10);

// Answer the stubbed portal gives to the synchronisation request, converted to Windows-1252. The
// tests expect it to fill cboCliente with two companies, and client codes 12 and 7 used below are
// the ones the grid resolves to company names.
const QByteArray kSincronia = platform::toCp1252(
    QStringLiteral("Zorvelanta Printer|*+4|*+12>@%3>@%Alfa Comércio<!#7>@%3>@%Beta Ltda|*+21>@%Ana<!#22>@%Bruno"));

QString indice()
{
    return QDir::homePath() + QStringLiteral("/.local/share/ZorvelantaPrinter/queqe/zvmf.rlx");
}

} // namespace

// WindowFixture supplies the stubbed home (m_home), portal (m_portal) and dialog service
// (m_dialogs) that every test here reads back.
class TestFrmMEnvio : public QObject, test::WindowFixture {
    Q_OBJECT

    // Queues one document through the environment, as a sender would.
    void enfileira(const QString& nome, qint16 tipo, const QList<qint32>& clientes, const QString& ativacao,
                   const QString& observacao, const QString& titulo = {})
    {
        // Works on the global environment, so core::Ambiente must already exist; init creates it
        // through newEnvironment.
        core::classAmbiente& a = *core::Ambiente;
        a.Enviar.Try();
        for (qint32 c : clientes)
            a.Enviar.AddCliente(c);
        a.Enviar.setTipoArquivo(tipo);
        a.Enviar.setDescricao(QStringLiteral("Descrição de ") + nome);
        a.Enviar.setAtivacao(ativacao);
        // An empty expiry is what makes the grid's Expiração column show "-*-" for these records.
        a.Enviar.setExpiracao(QString());
        a.Enviar.setVencimento(QStringLiteral("20/03/2026"));
        a.Enviar.setValor(1234.56);
        a.Enviar.setObservacao(observacao);
        // The folder is set before validation because Validar receives it as an argument.
        a.pasta = QStringLiteral("Fiscal");
        // Validation must pass before Enfileirar; checking Validado here makes a bad record fail
        // at this point rather than later at enqueueing.
        a.Enviar.Validar(nome, a.pasta, a.ControleValidacao);
        QVERIFY(a.Enviar.Validado());
        // An empty title leaves the grid's Titulo column showing the file name (row 0 shows
        // "guia.pdf"), while a given one replaces it (row 1 shows "Balancete").
        QString t = titulo;
        a.setTitulo(t);
        // The file list is cleared first so each queued record carries only its own document and
        // not those of earlier calls.
        a.LimpaListaArquivos();
        a.AddListaArquivos(m_home->writeFile(QStringLiteral("docs/") + nome, "%PDF"));
        QVERIFY2(a.Enfileirar(), qPrintable(a.Erro()));
        QVERIFY(a.Enfileirado());
        // The queued record still points at the user's file under docs/, not at a copy.
        QVERIFY(a.arquivo().endsWith(QLatin1Char('/') + nome));
    }

    // Builds a four-row queue: three records through the environment and one line appended by hand
    // with an unknown type code, a client no company matches and a day that does not exist, which
    // exercises the grid's fallbacks.
    void filaDeQuatro()
    {
        // The observation carries CRLF; the row display later shows it with a bare line feed.
        enfileira(QStringLiteral("guia.pdf"), 0, {12}, QStringLiteral("11/03/2026"),
                  QStringLiteral("Pagar no banco\r\naté o dia 20"));
        enfileira(QStringLiteral("balancete.pdf"), 1, {7}, QString(), QString(), QStringLiteral("Balancete"));
        // Two clients on one record make the Empresa column show a count instead of a name.
        enfileira(QStringLiteral("aviso.pdf"), 2, {12, 7}, QString(), QString());
        QFile f(indice());
        // Append keeps the three records just queued; the index already exists at this point.
        QVERIFY(f.open(QIODevice::Append));
        f.write("99>@%file099>@%outro.pdf>@%7>@%desconhecido>@%31/02/2026>@%>@%>@%0>@%0>@%>@%\r\n");
    }

    // Reads the display text of all 11 grid columns of model row r, so whole rows can be compared
    // at once.
    QStringList linha(const frmMEnvio& w, int r)
    {
        QStringList out;
        for (int c = 0; c < 11; ++c)
            out << w.modelo()->index(r, c).data().toString();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // The clock is pinned to 10:00 on kHoje, so date checks in the window do not depend on
        // when the tests run.
        setUpWindows({.now = QDateTime(kHoje, QTime(10, 0))});
        // The window asks for this synchronisation on show, so the answer must be in place before
        // any window is created.
        m_portal->setAnswer(QStringLiteral("printer/sincroniza.asp"), kSincronia);
        newEnvironment();
    }
    void cleanup() { tearDownWindows(); }

    // No index file exists here, so the loader fails; the test checks that its single warning
    // still leaves a fully built grid and company list.
    void absentQueueShowsTheLoadersMessageOverAnEmptyGrid()
    {
        frmMEnvio w;
        w.show();
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QCOMPARE(m_dialogs->boxes()[0].text, QStringLiteral("Problemas ao carregar a fila!"));
        QCOMPARE(m_dialogs->boxes()[0].title, QStringLiteral("Zorvelanta Printer"));
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Exclamation);
        QCOMPARE(w.modelo()->rowCount(), 0);
        // Expected headers in column order; column 9 has an empty title.
        const QStringList titulos = {".",         "Tipo",       "Empresa", "Titulo", "Descrição", "Ativação",
                                     "Expiração", "Vencimento", "Valor",   "",       "Aviso"};
        QCOMPARE(w.modelo()->columnCount(), 11);
        for (int c = 0; c < 11; ++c)
            QCOMPARE(w.modelo()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
        QCOMPARE(w.windowTitle(), QStringLiteral("Envio de Documentos"));
        // The companies are synchronised all the same, so that a first
        // document can be added.
        QCOMPARE(m_portal->targets().size(), 1);
        QVERIFY(m_portal->targets()[0].startsWith(QStringLiteral("/printer/sincroniza.asp?")));
        QCOMPARE(w.findChild<QComboBox*>("cboCliente")->count(), 2);
    }

    void emptyQueueLoadsWithoutMessageOrPortal()
    {
        // QFile does not create directories, so the queue folder is made first to be able to
        // create an empty index.
        QDir().mkpath(QFileInfo(indice()).absolutePath());
        QFile f(indice());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        frmMEnvio w;
        w.show();
        QVERIFY(m_dialogs->boxes().isEmpty());
        QCOMPARE(w.modelo()->rowCount(), 0);
        // The loader asked nothing; the window synchronised the companies once.
        QCOMPARE(m_portal->targets().size(), 1);
        // With no records, showing row 1 changes nothing and the description stays empty.
        w.MostraLinha(1);
        QCOMPARE(w.findChild<QLineEdit*>("txtDescricao")->text(), QString());
    }

    void queuedDocumentsShowWithTheirCompaniesTitlesAndDates()
    {
        filaDeQuatro();
        frmMEnvio w;
        w.show();
        QVERIFY2(m_dialogs->boxes().isEmpty(), qPrintable(m_dialogs->texts().join("\n")));
        QCOMPARE(m_portal->targets().size(), 1);
        QVERIFY(m_portal->targets()[0].contains(QStringLiteral("&u=1")));
        QCOMPARE(w.modelo()->rowCount(), 4);
        // Row 0 shows the amount 1234.56 with currency and thousand separator, the due date, and
        // "-*-" for the missing expiry. Row 1 has no dates or amount, so each of those columns
        // shows "-*-".
        QCOMPARE(linha(w, 0),
                 (QStringList{"", "Pagamento", "Alfa Comércio", "guia.pdf", "Descrição de guia.pdf", "11/03/2026",
                              "-*-", "20/03/2026", "R$ 1.234,56", "", "SIM"}));
        QCOMPARE(linha(w, 1),
                 (QStringList{"", "Relatório", "Beta Ltda", "Balancete", "Descrição de balancete.pdf", "-*-", "-*-",
                              "-*-", "-*-", "", "NÃO"}));
        QCOMPARE(linha(w, 2)[1], QStringLiteral("Diversos"));
        QCOMPARE(linha(w, 2)[2], QStringLiteral("(2)Empresas"));
        // Row 3 is the hand-written line: the unknown type code is shown as the bare number, the
        // unmatched client leaves Empresa blank, and the impossible activation day shows "-*-".
        QCOMPARE(linha(w, 3)[1], QStringLiteral("7"));
        QCOMPARE(linha(w, 3)[2], QString());
        QCOMPARE(linha(w, 3)[5], QStringLiteral("-*-"));
        // The companies come from the synchronisation; the notice list
        // offers the four notice choices.
        auto* clientes = w.findChild<QComboBox*>("cboCliente");
        QCOMPARE(clientes->count(), 2);
        QCOMPARE(w.findChild<QListWidget*>("List1")->count(), 4);
        test::guardaImagem(w, QStringLiteral("frmMEnvio-toolbar"));
    }

    void rowDisplayShowsTheSelectedRecord()
    {
        filaDeQuatro();
        frmMEnvio w;
        w.show();
        auto* tipo = w.findChild<QComboBox*>("cboTipoDoctos");
        auto* descricao = w.findChild<QLineEdit*>("txtDescricao");
        auto* pagto = w.findChild<QGroupBox*>("fraPagto");
        auto* valor = w.findChild<QLineEdit*>("txtValor");
        auto* obs = w.findChild<QPlainTextEdit*>("txtObs");
        auto* ativacao = w.findChild<SeletorData*>("dtpAtivacao");
        auto* vencimento = w.findChild<SeletorData*>("dtpVencimento");
        // Before any record is shown, the amount field holds a zero in the regional format.
        QCOMPARE(valor->text(), QStringLiteral("0,00"));

        // MostraLinha counts from 1: row 1 is the grid's first record (model row 0), and 0 is the
        // header row.
        w.MostraLinha(1);
        QCOMPARE(tipo->currentText(), QStringLiteral("Pagamento"));
        // A payment-type record reveals the payment frame, which holds the due date and amount.
        QVERIFY(pagto->isVisible());
        QCOMPARE(vencimento->data(), std::optional<QDate>(QDate(2026, 3, 20)));
        QCOMPARE(valor->text(), QStringLiteral("R$ 1.234,56"));
        // The CRLF stored in the record comes back as a single line feed in the editor.
        QCOMPARE(obs->toPlainText(), QStringLiteral("Pagar no banco\naté o dia 20"));
        QCOMPARE(ativacao->data(), std::optional<QDate>(QDate(2026, 3, 11)));
        QCOMPARE(w.findChild<QComboBox*>("cboCliente")->currentText(), QStringLiteral("Alfa Comércio"));
        test::guardaImagem(w, QStringLiteral("frmMEnvio-payment-selected"));

        // The same row again keeps what the user typed over it.
        descricao->setText(QStringLiteral("digitado"));
        w.MostraLinha(1);
        QCOMPARE(descricao->text(), QStringLiteral("digitado"));
        w.MostraLinha(2);
        QCOMPARE(descricao->text(), QStringLiteral("Descrição de balancete.pdf"));
        QVERIFY(!pagto->isVisible());
        QVERIFY(!ativacao->temData());
        QCOMPARE(tipo->currentText(), QStringLiteral("Relatório"));
        descricao->setText(QStringLiteral("outro"));
        w.MostraLinha(2);
        QCOMPARE(descricao->text(), QStringLiteral("outro"));
        w.MostraLinha(1);
        QCOMPARE(descricao->text(), QStringLiteral("Descrição de guia.pdf"));

        // A type the combo has no item for leaves it blank; the header row
        // and rows past the last record change nothing.
        w.MostraLinha(4);
        QCOMPARE(tipo->currentIndex(), -1);
        QVERIFY(!ativacao->temData());
        // Row 0 and row 5 are out of range; the fields keep what row 4 put there, so the
        // description is still "desconhecido".
        w.MostraLinha(0);
        w.MostraLinha(5);
        QCOMPARE(descricao->text(), QStringLiteral("desconhecido"));

        // Clicking the grid runs the same display.
        auto* grade = w.findChild<QTableView*>("grdFila");
        // A click on model row 1 must run the same display as MostraLinha(2), bringing back the
        // second record's description.
        const QRect celula = grade->visualRect(w.modelo()->index(1, 3));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        QCOMPARE(descricao->text(), QStringLiteral("Descrição de balancete.pdf"));
    }

    void observationCounterAndLimits()
    {
        filaDeQuatro();
        frmMEnvio w;
        w.show();
        auto* obs = w.findChild<QPlainTextEdit*>("txtObs");
        auto* contador = w.findChild<QLabel*>("iblObsChars");
        // The counter starts at the 1000-character limit and counts down, so typing ten characters
        // leaves 990.
        QCOMPARE(contador->text(), QStringLiteral("1000"));
        QCOMPARE(contador->toolTip(), QStringLiteral("Número de caracteres restantes"));
        obs->setFocus();
        QTest::keyClicks(obs, QStringLiteral("0123456789"));
        QCOMPARE(contador->text(), QStringLiteral("990"));
        // Text longer than the limit is cut to 1000 characters, which leaves the counter at 0.
        obs->setPlainText(QString(1200, QLatin1Char('x')));
        QCOMPARE(obs->toPlainText().size(), 1000);
        QCOMPARE(contador->text(), QStringLiteral("0"));
        QCOMPARE(w.findChild<QLineEdit*>("txtDescricao")->maxLength(), 100);
    }

    void columnWidthsComeFromTheSettingsInTwips()
    {
        filaDeQuatro();
        // Widths are stored in twips under keys c_<column>; column 4 gets 3000, while an empty
        // value for column 2 must fall back to its default of 2000.
        core::Settings::write(core::Secao::mEnvio, QStringLiteral("c_4"), QStringLiteral("3000"));
        core::Settings::write(core::Secao::mEnvio, QStringLiteral("c_2"), QString());
        frmMEnvio w;
        w.show();
        auto* grade = w.findChild<QTableView*>("grdFila");
        QCOMPARE(grade->columnWidth(4), ui::Twips::toPixelsX(3000, &w));
        QCOMPARE(grade->columnWidth(2), ui::Twips::toPixelsX(2000, &w));
        QCOMPARE(grade->columnWidth(1), ui::Twips::toPixelsX(850, &w));
        // A default width used for a column with no setting is not written back to the settings.
        QCOMPARE(core::Settings::read(core::Secao::mEnvio, QStringLiteral("c_1")), QString());
    }

    void damagedIndexLoadsWhatIsSoundAndSaysSo()
    {
        filaDeQuatro();
        QFile f(indice());
        QVERIFY(f.open(QIODevice::Append));
        f.write("12>@%file005>@%curta.pdf>@%1\r\n\r\n12>@%file006>@%fim.pdf>@%2>@%ultimo>@%>@%>@%>@%0>@%0>@%>@%\r\n");
        f.close();
        frmMEnvio w;
        w.show();
        QCOMPARE(w.modelo()->rowCount(), 5);
        QCOMPARE(linha(w, 4)[4], QStringLiteral("ultimo"));
        QCOMPARE(m_dialogs->boxes().size(), 1);
        QVERIFY(m_dialogs->boxes()[0].text.contains(QStringLiteral("linha 5, 6")));
        QCOMPARE(m_dialogs->boxes()[0].icon, platform::Icon::Exclamation);
    }

    void theQueuedFilesOutliveTheEnvironment()
    {
        enfileira(QStringLiteral("guia.pdf"), 0, {12}, QString(), QString());
        const QString original = core::Ambiente->arquivo();
        // std::exchange leaves the global pointer null, so nothing later in the run uses the
        // deleted environment.
        delete std::exchange(core::Ambiente, nullptr);
        QVERIFY2(QFile::exists(original), "the user's document is not the environment's to delete");
    }

    void bothPresentationsAndTheirKeys()
    {
        // The first window uses the default toolbar presentation; the block closes it before the
        // settings switch to plain buttons.
        filaDeQuatro();
        {
            frmMEnvio w;
            w.show();
            QVERIFY(w.comandos()->toolbar()->isVisible());
            QVERIFY(!w.comandos()->fraBotoes()->isVisible());
            QVERIFY(w.comandos()->action(QStringLiteral("keyEnviar"))->isEnabled());
            w.comandos()->trigger(QStringLiteral("keySair"));
            QVERIFY(!w.isVisible());
        }
        ui::ButtonFace::setCor(0xD8C8B8);
        // Buton set to "0" selects the plain button frame instead of the toolbar for the next
        // window.
        core::Settings::write(core::Secao::Config, QStringLiteral("Buton"), QStringLiteral("0"));
        frmMEnvio w;
        w.show();
        QVERIFY(!w.comandos()->toolbar()->isVisible());
        QVERIFY(w.comandos()->fraBotoes()->isVisible());
        w.MostraLinha(1);
        test::guardaImagem(w, QStringLiteral("frmMEnvio-plain"));
        QTest::mouseClick(w.comandos()->button(QStringLiteral("cmdSair")), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void exitRequestClosesTheWindow()
    {
        filaDeQuatro();
        frmMEnvio w;
        w.show();
        // The global exit flag is set without any direct call into the window; the window must
        // notice it by itself within four seconds.
        core::bEncerrar = true;
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 4000);
    }
};

QTEST_MAIN(TestFrmMEnvio)
#include "test_frmmenvio.moc"
