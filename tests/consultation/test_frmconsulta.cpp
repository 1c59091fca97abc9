// The consultation window against a loopback portal: filters and their
// request, the result in the grid, the layout memory, viewing and download.
#include "consultation/ModeloConsulta.h"
#include "consultation/window/frmConsulta.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/DialogService.h"
#include "support/WindowFixture.h"
#include "windows/WindowShots.h"
#include "ui/AcertaCor.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace zv;
using consultation::frmConsulta;
using platform::Answer;

namespace {

// First line of every answer built in this file.
const QString kSistema = QStringLiteral("Zorvelanta Printer");
// Path of the list request; in the portal's log it follows the base with a double slash.
const QString kConsulta = QStringLiteral("/printer/consulta_b.asp");

// Builds a 17-field record: 2 the ID, 3 the description, 4 the file name, 5 the size in bytes, 8
// the publication timestamp, 10 apagado, 14 the due date and 15 the value; a non-empty apagado
// gives the "já apagado" messages below.
QString registro(const QString& id, const QString& arquivo, const QString& tamanho, const QString& apagado = {})
{
    QStringList f(17);
    f[0] = QStringLiteral("Alfa Ltda");
    f[1] = QStringLiteral("P");
    f[2] = id;
    f[3] = QStringLiteral("Guia ") + id;
    f[4] = arquivo;
    f[5] = tamanho;
    f[8] = QStringLiteral("17/03/2011 10:00:00");
    f[10] = apagado;
    f[14] = QStringLiteral("31/03/2011");
    f[15] = QStringLiteral("1234.5");
    return f.join(QStringLiteral(">@%"));
}

// A record with one of its fields changed.
QString comCampo(const QString& registro, int campo, const QString& valor)
{
    // split and join with the same separator round-trip the record, so only field campo changes;
    // campo must be below 17.
    QStringList f = registro.split(QStringLiteral(">@%"));
    f[campo] = valor;
    return f.join(QStringLiteral(">@%"));
}

QByteArray resposta(const QStringList& registros, const QString& contagem)
{
    // The answer is served as Latin-1 bytes, so record text must stay within Latin-1; the ç in
    // "guia março.pdf" does.
    return (kSistema + "\r\n" + registros.join(QStringLiteral("<!#")) + "\r\n" + contagem + "\r\n").toLatin1();
}

// Overload whose count line is the number of records, so count and records agree.
QByteArray resposta(const QStringList& registros)
{
    return (kSistema + "\r\n" + registros.join(QStringLiteral("<!#")) + "\r\n" + QString::number(registros.size())
            + "\r\n")
        .toLatin1();
}

} // namespace

// Drives frmConsulta against the fixture's loopback portal and a dialog service that logs boxes
// and opened files. init rebuilds the environment before each slot, cleanup tears the windows
// down, and each slot opens its own window through abre.
class TestFrmConsulta : public QObject, test::WindowFixture {
    Q_OBJECT

    QStringList pedidosConsulta() const
    {
        // Keeps only list requests: they follow the base with a double slash, while the retrieval
        // and sync requests have a single slash, so downloads are left out.
        QStringList r;
        for (const QString& t : m_portal->targets())
            if (t.startsWith(QStringLiteral("//printer/consulta_b.asp")))
                r << t;
        return r;
    }
    std::unique_ptr<frmConsulta> abre()
    {
        // The environment's consultation is started before the window is built; each call returns
        // a new window the caller owns.
        core::Ambiente->Consulta_Iniciar();
        return std::make_unique<frmConsulta>();
    }
    QComboBox* combo(QWidget* w, const char* nome) { return w->findChild<QComboBox*>(QLatin1String(nome)); }
    // Path of the downloaded copy of document id, the same Back folder the grid checks for its
    // Sim/Não column.
    QString back(const QString& id) const { return m_home->appData() + "/ZorvelantaPrinter/Back/" + id; }

private Q_SLOTS:
    void init()
    {
        Options options;
        options.toolbar = false;
        options.noColourWindow = true; // on a real display too, no window waits for a person
        setUpWindows(options);
        // Each slot gets a fresh environment: session 123 and login 45 reappear as s= and l= in
        // every expected URL, and ID_Contador 57 reappears in the cached sync file name.
        newEnvironment();
        core::Ambiente->sessao().lngSessao = 123;
        core::Ambiente->sessao().lngLogin_ID = 45;
        core::Ambiente->sessao().lngID_Contador = 57;
        core::Ambiente->sessao().Usuario = QStringLiteral("Ana");
        m_portal->setAnswer(QStringLiteral("printer/sincroniza.asp"),
                            (kSistema + "|*+4|*+5>@%1>@%Beta<!#7>@%1>@%Alfa Ltda|*+3>@%Ana<!#4>@%Bruno").toLatin1());
    }
    void cleanup() { tearDownWindows(); }

    void opensWithItsListsAndQueriesNothing()
    {
        auto w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Consulta Zorvelanta Printer [Ana]"));
        // Opening sends only the sync request; no list query is made before ExecutaFiltro.
        QCOMPARE(m_portal->targets(), QStringList{"/printer/sincroniza.asp?s=123&l=45&u=1"});
        // The sync answer is kept in a file whose name carries ID_Contador 57.
        QVERIFY(QFile::exists(m_home->appData() + "/ZorvelantaPrinterc57sincu.rpx"));
        const QComboBox* clientes = combo(w.get(), "cboClientes");
        QCOMPARE(clientes->count(), 3);
        QCOMPARE(clientes->itemText(0), QStringLiteral("Todos"));
        QCOMPARE(clientes->itemText(2), QStringLiteral("Alfa Ltda"));
        QCOMPARE(combo(w.get(), "cboUsuarios")->count(), 3);
        for (const char* nome : {"cboClientes", "cboTipoDocto", "cboTipoData", "cboUsuarios", "cboOrdem", "cboMostrar"})
            QCOMPARE(combo(w.get(), nome)->currentIndex(), 0);
        QVERIFY(!w->findChild<QDateEdit*>("dtpDtInicio")->isEnabled());
        QCOMPARE(w->findChild<QLabel*>("iblRetorno")->text(), QStringLiteral("0"));
        QCOMPARE(w->findChild<QLabel*>("iblSumSize")->text(), QStringLiteral("0"));
        // With no result the model still shows one empty row.
        QCOMPARE(w->modelo()->rowCount(), 1);
        // Default width is 9350 twips. Column widths are held in twips and converted for the
        // current screen, 2500 for column 0.
        QCOMPARE(w->larguraTwips(), 9350);
        auto* grade = w->findChild<QTableView*>("grdConsulta");
        for (int hidden : {12, 16, 17})
            QVERIFY(grade->isColumnHidden(hidden));
        QCOMPARE(grade->columnWidth(0), ui::Twips::toPixelsX(2500, w.get()));
    }

    // The window's combos and date pickers must produce the same request as the matching urlFiltro
    // case.
    void paymentsDueInMarchAreAskedExactly()
    {
        // A copy of 901 exists, so row 1's column 17 reads Sim.
        m_home->writeFile(".local/share/ZorvelantaPrinter/Back/901", "x");
        m_portal->setAnswer(kConsulta,
                            resposta({registro("900", "guia.pdf", "1024"), registro("901", "b.pdf", "512")}));
        auto w = abre();
        combo(w.get(), "cboClientes")->setCurrentIndex(2);
        combo(w.get(), "cboTipoDocto")->setCurrentIndex(1);
        combo(w.get(), "cboTipoData")->setCurrentIndex(2);
        // Choosing a date kind enables the date pickers, which start disabled.
        QVERIFY(w->findChild<QDateEdit*>("dtpDtInicio")->isEnabled());
        w->findChild<QDateEdit*>("dtpDtInicio")->setDate(QDate(2011, 3, 1));
        w->findChild<QDateEdit*>("dtpDtFim")->setDate(QDate(2011, 3, 31));
        combo(w.get(), "cboOrdem")->setCurrentIndex(3);
        combo(w.get(), "cboMostrar")->setCurrentIndex(1);
        w->ExecutaFiltro();
        QCOMPARE(pedidosConsulta(),
                 QStringList{"//printer/consulta_b.asp?s=123&l=45&e=7&t=1&d=v&i=20110301&f=20110331&o=3&m=1"});
        QVERIFY(m_dialogs->boxes().isEmpty());
        QCOMPARE(w->findChild<QLabel*>("iblRetorno")->text(), QStringLiteral("2"));
        // The sum is shown in kilobytes with a decimal comma: (1024 + 512) / 1024 = 1,5.
        QCOMPARE(w->findChild<QLabel*>("iblSumSize")->text(), QStringLiteral("1,5"));
        QCOMPARE(w->modelo()->rowCount(), 2);
        // Field 15, 1234.5, shows as R$ 1.234,50; 1024 bytes in column 10 show as 1Kbs.
        QCOMPARE(w->modelo()->texto(0, 7), QStringLiteral("R$ 1.234,50"));
        QCOMPARE(w->modelo()->texto(0, 10), QStringLiteral("1Kbs"));
        QCOMPARE(w->modelo()->texto(1, 17), QStringLiteral("Sim"));
        auto* grade = w->findChild<QTableView*>("grdConsulta");
        // A due-date filter on payments shows the due-date column 6 and the value column 7, which
        // is 2000 twips wide.
        QVERIFY(!grade->isColumnHidden(6));
        QCOMPARE(grade->columnWidth(7), ui::Twips::toPixelsX(2000, w.get()));

        // Type 2 with no date kind hides both columns again.
        combo(w.get(), "cboTipoDocto")->setCurrentIndex(2);
        combo(w.get(), "cboTipoData")->setCurrentIndex(0);
        w->ExecutaFiltro();
        QVERIFY(grade->isColumnHidden(6) && grade->isColumnHidden(7));
    }

    void refusalsAndEmptyResults()
    {
        m_portal->setAnswer(kConsulta, resposta({registro("900", "guia.pdf", "1024")}));
        auto w = abre();
        w->ExecutaFiltro();
        QCOMPARE(w->modelo()->rowCount(), 1);
        QCOMPARE(w->modelo()->texto(0, 16), QStringLiteral("900"));

        // Type 2 with the due date is refused by the window: a warning box, no request sent, and
        // the grid keeps its rows.
        combo(w.get(), "cboTipoDocto")->setCurrentIndex(2);
        combo(w.get(), "cboTipoData")->setCurrentIndex(2);
        w->ExecutaFiltro();
        QCOMPARE(m_dialogs->texts(),
                 QStringList{"O Filtro por Vencimento só pode ser escolhido \r\nquando o Tipo de "
                             "arquivo for Pagamento!"});
        QCOMPARE(m_dialogs->boxes().last().icon, platform::Icon::Exclamation);
        QCOMPARE(pedidosConsulta().size(), 1);                      // "no request"
        QCOMPARE(w->modelo()->texto(0, 16), QStringLiteral("900")); // "the grid keeps its rows"

        m_dialogs->clear();
        combo(w.get(), "cboTipoData")->setCurrentIndex(0);
        // No records and count 0: the message box, the grid back to its one empty row and the
        // counter at 0.
        m_portal->setAnswer(kConsulta, (kSistema + "\r\n\r\n0\r\n").toLatin1());
        w->ExecutaFiltro();
        QCOMPARE(m_dialogs->texts(), QStringList{"Não existem Arquivos para esta consulta!"});
        QCOMPARE(w->modelo()->rowCount(), 1);
        QCOMPARE(w->modelo()->texto(0, 16), QString());
        QCOMPARE(w->findChild<QLabel*>("iblRetorno")->text(), QStringLiteral("0"));
        // busyDepth 0: every busy indicator raised during the filter was lowered again.
        QCOMPARE(m_dialogs->busyDepth(), 0);
    }

    // Counts that disagree with the records show the general error, yet the grid and counter hold
    // exactly the records that arrived.
    void countLineThatDisagreesInventsNoRows()
    {
        struct Caso {
            const char* nome;
            QByteArray resposta;
            int linhas;
        };
        const QStringList dois = {registro("900", "a.pdf", "1024"), registro("901", "b.pdf", "1024")};
        const QList<Caso> casos = {
            {"count larger than the records", resposta(dois, "5"), 2},
            {"negative count", resposta({registro("900", "a.pdf", "1024")}, "-5"), 1},
            {"records under a count of 0", resposta(dois, "0"), 2},
        };
        // One window for all cases, so each answer must replace the rows of the one before.
        auto w = abre();
        for (const Caso& c : casos) {
            // Cleared per case, so the message check sees only this filter's box.
            m_dialogs->clear();
            m_portal->setAnswer(kConsulta, c.resposta);
            w->ExecutaFiltro();
            QVERIFY2(m_dialogs->texts() == QStringList{"Houveram erros indefinidos durante a pesquisa!"}, c.nome);
            QCOMPARE(w->findChild<QLabel*>("iblRetorno")->text(), QString::number(c.linhas));
            QCOMPARE(w->modelo()->rowCount(), c.linhas);
            for (int r = 0; r < c.linhas; ++r)
                QCOMPARE(w->modelo()->texto(r, 16), QString::number(900 + r)); // "no empty invented row"
        }
    }

    void sizeSumShowsAllItsDigits()
    {
        // 150 MB: 153600,5 kilobytes.
        m_portal->setAnswer(kConsulta,
                            resposta({registro("900", "a.pdf", "157286400"), registro("901", "b.pdf", "512")}));
        auto w = abre();
        // 15000 twips wide, so the label sizes checked below are set by layout, not by clipping.
        w->redimensionaTwips(15000, 6255); // the information frame lies beyond the designed width
        w->show();
        w->ExecutaFiltro();
        const QLabel* soma = w->findChild<QLabel*>("iblSumSize");
        QCOMPARE(soma->text(), QStringLiteral("153600,5"));
        // The label must fit the shown sum and 2097151,9, the qint32 maximum 2147483647 divided by
        // 1024 and cut to one decimal.
        const QFontMetrics medida(soma->font());
        for (const QString& texto : {soma->text(), QStringLiteral("2097151,9")})
            QVERIFY(soma->contentsRect().width() >= medida.horizontalAdvance(texto));
        const QLabel* retorno = w->findChild<QLabel*>("iblRetorno");
        // 32767 is the largest value the qint16 retorno can hold.
        QVERIFY(retorno->contentsRect().width() >= QFontMetrics(retorno->font()).horizontalAdvance("32767"));
        QLabel* kbs = nullptr;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Kbs"))
                kbs = l;
        // The Kbs label sits right of the sum, inside its frame, and the frame ends before the
        // reset button.
        QVERIFY(kbs && kbs->x() > soma->geometry().right());
        QVERIFY(kbs->geometry().right() < kbs->parentWidget()->width());
        QVERIFY(kbs->parentWidget()->geometry().right() < w->findChild<QWidget*>("cmdResetarCampos")->x());
        // Saves a picture of the window for visual inspection.
        test::guardaImagem(*w, QStringLiteral("frmConsulta-linhas"));
    }

    void unreadableDatesAreReportedOnceForTheFill()
    {
        // Each row: a publication date (and so the activation date) and a due
        // date that do not read: three cells.
        QStringList registros;
        for (int i = 0; i < 5; ++i) {
            // "ontem" does not read as a timestamp, and 31/02/2011 is no calendar date.
            const QString r = comCampo(registro(QString::number(900 + i), "a.pdf", "1"), 8, QStringLiteral("ontem"));
            registros << comCampo(r, 14, QStringLiteral("31/02/2011"));
        }
        m_portal->setAnswer(kConsulta, resposta(registros));
        auto w = abre();
        w->ExecutaFiltro();
        QCOMPARE(w->modelo()->rowCount(), 5);
        // Five rows of three cells give 15 unreadable dates, yet one box and one log entry cover
        // the whole fill.
        QCOMPARE(m_dialogs->boxes().size(), 1);
        const platform::MessageBoxRequest& caixa = m_dialogs->boxes().first();
        QCOMPARE(caixa.icon, platform::Icon::Critical);
        QVERIFY(caixa.text.contains(QStringLiteral("frmConsulta - CarregaConsulta")));
        QVERIFY(caixa.text.endsWith(QStringLiteral("\r\n15 células com datas que não puderam ser lidas.")));
        const QString log
            = QString::fromLatin1(test::readAll(m_home->appData() + "/ZorvelantaPrinter/report/ERRO.LOG"));
        QCOMPARE(log.count(QStringLiteral("*Begin Error")), 1);
        QVERIFY(log.contains(QStringLiteral("Procedure|CarregaConsulta")));
        QCOMPARE(w->modelo()->texto(0, 6), QStringLiteral("31/02/2011")); // "shown unchanged"
    }

    void hugeFieldIsCutInTheGridAndKeptInTheTable()
    {
        // A 12 MB description is accepted, unlike the 40 MB answer below.
        const QString descricao = QString(12 << 20, QLatin1Char('d'));
        m_portal->setAnswer(
            kConsulta,
            resposta({comCampo(registro("900", "a.pdf", "1"), 3, descricao), registro("901", "b.pdf", "1")}));
        auto w = abre();
        w->show();
        w->ExecutaFiltro();
        QVERIFY(m_dialogs->boxes().isEmpty());
        QCOMPARE(w->modelo()->rowCount(), 2);
        // The table keeps the full 12 MB text; only the display role is cut, to kMaiorCelula
        // characters plus an ellipsis (U+2026).
        QCOMPARE(w->TabelaConsultaAtual()[0][3].size(), descricao.size());
        const QString mostrado = w->modelo()->data(w->modelo()->index(0, 2), Qt::DisplayRole).toString();
        QCOMPARE(mostrado, descricao.left(consultation::kMaiorCelula) + QChar(0x2026));
        QCOMPARE(w->modelo()->data(w->modelo()->index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("Guia 901"));
        w->grab(); // paints the cut cell
        test::guardaImagem(*w, QStringLiteral("frmConsulta-descricao-enorme"));

        // An answer far beyond any list is refused whole.
        m_dialogs->clear();
        m_portal->setAnswer(
            kConsulta, resposta({comCampo(registro("902", "c.pdf", "1"), 3, QString(40 << 20, QLatin1Char('d')))}));
        w->ExecutaFiltro();
        QCOMPARE(m_dialogs->texts(), QStringList{"Houveram erros indefinidos durante a pesquisa!"});
        // The refused answer drops the two earlier rows: one empty row and a counter of 0.
        QCOMPARE(w->modelo()->rowCount(), 1);
        QCOMPARE(w->modelo()->texto(0, 16), QString());
        QCOMPARE(w->findChild<QLabel*>("iblRetorno")->text(), QStringLiteral("0"));
    }

    void downloadIsHeldToThePublishedBytesAfterTheGridTookTheTable()
    {
        // The grid shows kilobytes; the download is still checked against
        // the bytes the portal published, which the grid kept aside.
        const QByteArray pdf(4096, 'p');
        // The size field says 100 bytes while 4096 are served, and the mismatch must stop the
        // download.
        m_portal->setAnswer(kConsulta, resposta({registro("900", "a.pdf", "100")}));
        m_portal->setAnswer(QStringLiteral("printer/consulta_b.asp"), pdf);
        auto w = abre();
        w->ExecutaFiltro();
        QVERIFY(core::Ambiente->Consultar()->tabela().isEmpty()); // "the window keeps the only copy"
        m_dialogs->answerNext(Answer::Yes);
        // The first box asks to download (answered Yes) and the second warns; nothing is written
        // and the row stays Não.
        w->grdConsulta_DblClick(0);
        QCOMPARE(m_dialogs->boxes().size(), 2);
        QCOMPARE(m_dialogs->boxes().last().icon, platform::Icon::Exclamation);
        QVERIFY(!QFileInfo::exists(back("900")));
        QCOMPARE(w->modelo()->texto(0, 17), QStringLiteral("Não"));
    }

    void downloadOnFirstDoubleClickViewOnSecond()
    {
        // Bytes the code page maps oddly and a NUL: the copy must be exact.
        static const char bytes[] = "%PDF-1.4\r\n\x81\x90\0\xff fim";
        // sizeof counts the terminating NUL, so -1 keeps the embedded NUL and drops only the
        // terminator.
        const QByteArray pdf(bytes, sizeof bytes - 1);
        // The published size equals the bytes served, so the download passes the size check.
        m_portal->setAnswer(kConsulta, resposta({registro("900", "guia março.pdf", QString::number(pdf.size()))}));
        m_portal->setAnswer(QStringLiteral("printer/consulta_b.asp"), pdf);
        auto w = abre();
        w->ExecutaFiltro();
        QCOMPARE(w->modelo()->texto(0, 17), QStringLiteral("Não"));

        m_dialogs->answerNext(Answer::Yes);
        w->grdConsulta_DblClick(0);
        QCOMPARE(m_dialogs->texts(), QStringList{"Deseja Baixar uma cópia do arquivo?"});
        // The retrieval URL from urlRecuperacao with ID 900.
        QVERIFY(m_portal->targets().contains("/printer/consulta_b.asp?l=45&s=123&ia=900&"));
        QCOMPARE(test::readAll(back("900")), pdf);
        QCOMPARE(w->modelo()->texto(0, 17), QStringLiteral("Sim"));
        // Both the model and the window's own table change to Sim after the download.
        QCOMPARE(w->TabelaConsultaAtual()[0][17], QStringLiteral("Sim"));
        QVERIFY(m_dialogs->opened().isEmpty()); // "not opened after the download"
        QVERIFY(m_dialogs->busyCalls() > 0);
        QCOMPARE(m_dialogs->busyDepth(), 0);

        m_dialogs->clear();
        m_dialogs->answerNext(Answer::Yes);
        // With a local copy present, the second double-click asks to view. The copy goes to temp
        // under the published name and is passed to the opener.
        w->grdConsulta_DblClick(0);
        QCOMPARE(m_dialogs->texts(), QStringList{"Deseja visualizar o arquivo guia março.pdf?"});
        const QString copia = m_home->appData() + "/ZorvelantaPrinter/temp/guia março.pdf";
        QCOMPARE(m_dialogs->opened(), QStringList{copia});
        QCOMPARE(test::readAll(copia), pdf);
    }

    void downloadCutShortIsNoCopy()
    {
        // 16 bytes served against 4096 published: an error box naming both numbers, and no file in
        // Back.
        m_portal->setAnswer(kConsulta, resposta({registro("901", "folha.pdf", "4096")}));
        m_portal->setAnswer(QStringLiteral("printer/consulta_b.asp"), QByteArray("%PDF-1.4 cortado"));
        auto w = abre();
        w->ExecutaFiltro();
        m_dialogs->answerNext(Answer::Yes);
        w->grdConsulta_DblClick(0);
        QCOMPARE(m_dialogs->texts(),
                 (QStringList{"Deseja Baixar uma cópia do arquivo?",
                              "Erro\r\nO arquivo recebido do portal está incompleto (recebidos 16 "
                              "bytes de 4096)."}));
        QVERIFY(!QFile::exists(back("901")));
        QCOMPARE(w->modelo()->texto(0, 17), QStringLiteral("Não"));
    }

    void deletedForbiddenAndUnsafeDocuments()
    {
        // Rows 903 to 910 have local copies, so a double-click asks to view straight away; 902 has
        // none.
        m_home->writeFile(".local/share/ZorvelantaPrinter/Back/903", "MZ");
        m_home->writeFile(".local/share/ZorvelantaPrinter/Back/904", "#!/bin/sh");
        m_home->writeFile(".local/share/ZorvelantaPrinter/Back/905", "x");
        m_home->writeFile(".local/share/ZorvelantaPrinter/Back/906", "apagado");
        m_home->writeFile(".local/share/ZorvelantaPrinter/Back/907", "MZ\x90");
        m_home->writeFile(".local/share/ZorvelantaPrinter/Back/908", "MZ\x90");
        m_home->writeFile(".local/share/ZorvelantaPrinter/Back/909",
                          QByteArray("\x7f"
                                     "ELF\x02\x01\x01")
                              + QByteArray(64, 0));
        m_home->writeFile(".local/share/ZorvelantaPrinter/Back/910", "[Desktop Entry]\nType=Application\nExec=xterm\n");
        m_portal->setAnswer(kConsulta,
                            resposta({registro("902", "a.pdf", "1", "01/04/2011"), registro("903", "setup.exe", "1"),
                                      registro("904", "rodar.sh", "1"), registro("905", "../../fora.pdf", "1"),
                                      registro("906", "velho.pdf", "1", "01/04/2011"),
                                      registro("907", "setup.exe.", "1"), registro("908", "setup.exe ", "1"),
                                      registro("909", "fatura.pdf", "1"), registro("910", "LEIAME", "1")}));
        auto w = abre();
        w->ExecutaFiltro();
        QCOMPARE(w->modelo()->rowCount(), 9);

        struct Caso {
            int linha;
            QStringList textos;
            bool abre;
        };
        // Row 0 is deleted with no local copy: one message and no question. Row 4 is deleted but
        // has a copy, so the question says so and the file opens.
        const QList<Caso> casos = {
            {0,
             {"Não é possível visualizar um arquivo já apagado que não tenha \r\nsido criado ou baixado para este "
              "computador!"},
             false},
            {1,
             {"Deseja visualizar o arquivo setup.exe?",
              "Por segurança, este tipo de arquivo não é aberto pelo sistema:\r\nsetup.exe"},
             false},
            {2,
             {"Deseja visualizar o arquivo rodar.sh?",
              "Por segurança, este tipo de arquivo não é aberto pelo sistema:\r\nrodar.sh"},
             false},
            {3,
             {"Deseja visualizar o arquivo ../../fora.pdf?",
              "O nome do arquivo recebido do portal não é válido e ele não será aberto:\r\n../../fora.pdf"},
             false},
            {4, {"Deseja visualizar o arquivo velho.pdf\r\n já apagado?"}, true},
            // The file system drops a trailing dot or blank; the content tells what the name hides.
            {5,
             {"Deseja visualizar o arquivo setup.exe.?",
              "Por segurança, este tipo de arquivo não é aberto pelo sistema:\r\nsetup.exe."},
             false},
            {6,
             {"Deseja visualizar o arquivo setup.exe ?",
              "Por segurança, este tipo de arquivo não é aberto pelo sistema:\r\nsetup.exe "},
             false},
            {7,
             {"Deseja visualizar o arquivo fatura.pdf?",
              "Por segurança, este tipo de arquivo não é aberto pelo sistema:\r\nfatura.pdf"},
             false},
            {8,
             {"Deseja visualizar o arquivo LEIAME?",
              "Por segurança, este tipo de arquivo não é aberto pelo sistema:\r\nLEIAME"},
             false},
        };
        for (const Caso& c : casos) {
            m_dialogs->clear();
            m_dialogs->answerNext(Answer::Yes);
            w->grdConsulta_DblClick(c.linha);
            QCOMPARE(m_dialogs->texts(), c.textos);
            QCOMPARE(m_dialogs->opened().size(), c.abre ? 1 : 0);
        }
        // The ../../ name must produce no file outside the temp folder.
        QVERIFY(!QFile::exists(m_home->appData() + "/fora.pdf"));
        QVERIFY(!QFile::exists(m_home->appData() + "/ZorvelantaPrinter/fora.pdf"));
        // The view question uses the question icon.
        QCOMPARE(m_dialogs->boxes().first().icon, platform::Icon::Question);

        m_dialogs->clear();
        // Row 9 lies past the last of the nine rows.
        w->grdConsulta_DblClick(9);
        QVERIFY(m_dialogs->boxes().isEmpty()); // "a row that is not there does nothing"
    }

    void layoutSurvivesReopening()
    {
        {
            auto w = abre();
            auto* grade = w->findChild<QTableView*>("grdConsulta");
            // Width 1800 twips for column 10 and column 2 hidden, both to be saved when the window
            // closes.
            grade->setColumnWidth(10, ui::Twips::toPixelsX(1800, w.get()));
            grade->setColumnHidden(2, true);
            // 20000 by 3000 twips becomes 15000 by 5000: the width has a ceiling and the height a
            // floor.
            w->redimensionaTwips(20000, 3000);
            QCOMPARE(w->larguraTwips(), 15000);
            QCOMPARE(w->alturaTwips(), 5000);
            combo(w.get(), "cboOrdem")->setCurrentIndex(4);
            combo(w.get(), "cboTipoData")->setCurrentIndex(1);
            // Closing saves the layout and the combo choices.
            w->reject();
        }
        QCOMPARE(core::Settings::read(core::Secao::Consulta, "c_10"), QStringLiteral("1800"));
        // A hidden column stores no width.
        QCOMPARE(core::Settings::read(core::Secao::Consulta, "c_2"), QString());
        QCOMPARE(core::Settings::read(core::Secao::Consulta, "WI"), QStringLiteral("15000"));
        // A stored 12 under Em and a non-numeric c_3, written to check that reopening ignores
        // both.
        core::Settings::write(core::Secao::Consulta, "Em", "12");
        core::Settings::write(core::Secao::Consulta, "c_3", "largo");
        // Ends this consultation before abre starts a new one.
        core::Ambiente->Consulta_Finalizar();

        auto w = abre();
        auto* grade = w->findChild<QTableView*>("grdConsulta");
        QCOMPARE(grade->columnWidth(10), ui::Twips::toPixelsX(1800, w.get()));
        // Column 2 was hidden, so it reopens visible at its design width of 3000 twips.
        QCOMPARE(grade->columnWidth(2), ui::Twips::toPixelsX(3000, w.get())); // "a hidden column comes back"
        QCOMPARE(grade->columnWidth(3),
                 grade->horizontalHeader()->defaultSectionSize()); // "no number: left as the grid had it"
        QVERIFY(grade->isColumnHidden(12));
        QCOMPARE(w->larguraTwips(), 15000);
        QCOMPARE(w->alturaTwips(), 5000);
        QCOMPARE(combo(w.get(), "cboOrdem")->currentIndex(), 4);
        QCOMPARE(combo(w.get(), "cboClientes")->currentIndex(), 0); // "a position the list does not have"
        // Order 4 and date kind 1 come back; restoring the kind enables the end date picker.
        QVERIFY(w->findChild<QDateEdit*>("dtpDtFim")->isEnabled()); // "the date kind's change ran"

        // Reset restores design widths (1300 twips for column 10) and removes stored widths, but
        // keeps window size and combo choices.
        w->cmdResetarCampos_Click();
        QCOMPARE(grade->columnWidth(10), ui::Twips::toPixelsX(1300, w.get()));
        QCOMPARE(w->larguraTwips(), 15000);
        QCOMPARE(combo(w.get(), "cboOrdem")->currentIndex(), 4);
        QCOMPARE(core::Settings::read(core::Secao::Consulta, "c_10"), QString());
    }
};

// Runs the slots under a QApplication; the moc include gives the Q_OBJECT class in this file its
// meta-object.
QTEST_MAIN(TestFrmConsulta)
#include "test_frmconsulta.moc"
