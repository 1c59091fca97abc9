/*
 * A modal dialog that runs consultations of the published documents and shows them in a grid.
 * montaControles lays out the filters, the information frame and the grid in twips. Form_Load
 * fills the client and user lists and restores the stored layout. When the environment answers
 * Enviado, it also shows the last publication. ExecutaFiltro copies the lists' choices into the
 * environment's classConsultar, runs it, and moves the resulting table into ModeloConsulta,
 * keeping the published sizes aside. Double-clicking a row views a backup copy through a temporary
 * copy, or downloads one. The layout is saved once, in done or else in the destructor, through
 * m_salvo.
 */
#include "consultation/window/frmConsulta.h"

#include "consultation/window/MemoriaLayout.h"
#include "consultation/DevolveMemoria.h"
#include "consultation/GradeConsulta.h"
#include "consultation/ModeloConsulta.h"
#include "core/AberturaSegura.h"
#include "core/ErrorTrap.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/ModFuncs.h"
#include "core/classAmbiente.h"
#include "platform/Clock.h"
#include "platform/Conversions.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "publishing/NomeArquivo.h"
#include "transport/RespostaPortal.h"
#include "ui/AcertaCor.h"
#include "ui/CommandBar.h"
#include "ui/DesktopOpener.h"
#include "ui/Images.h"
#include "ui/Twips.h"
#include "ui/WindowFont.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTableView>

namespace zv::consultation {

using platform::Dialogs;
using platform::Failure;
using platform::Icon;

namespace {

// The object name under which every error trap of this window reports.
const QString kObjeto = QStringLiteral("frmConsulta");
using transport::kSemData;

// The designed geometry, in twips.
constexpr int kLarguraMinima = MemoriaLayout::kLarguraMinima, kLarguraMaxima = MemoriaLayout::kLarguraMaxima;
constexpr int kAlturaMinima = MemoriaLayout::kAlturaMinima, kAlturaMaxima = MemoriaLayout::kAlturaMaxima;
// The height the window opens with, between the two clamps.
constexpr int kAlturaDesenho = 6255;
// The grid's fixed top-left corner; resizeEvent grows it from here.
constexpr int kTopoGrade = 1650, kEsquerdaGrade = 60;
// Below the grid: the note's line and the window's lower margin.
constexpr int kRodapeGrade = 400, kTopoNota = 350;

// Example: 1 gives "1 célula com data…"; 3 gives "3 células com datas…".
QString celulasSemData(int falhas)
{
    return falhas == 1 ? QStringLiteral("1 célula com data que não pôde ser lida.")
                       : QString::number(falhas) + QStringLiteral(" células com datas que não puderam ser lidas.");
}

// A number of the information frame holds its widest value whole: its
// label reaches from its caption to its right edge, and both the edge and
// the unit after it move right when that is not enough.
void cabeNumero(QLabel* numero, const QLabel* legenda, const QString& maisLargo, QLabel* unidade = nullptr)
{
    // The number's left edge sits 4 pixels after its caption, whatever the label's designed
    // position.
    const int esquerda = legenda->geometry().right() + 4;
    int direita = numero->geometry().right();
    // The shortfall includes a 2-pixel margin. Example: an edge span of 40 pixels and a sample 50
    // pixels wide give 50 + 2 - 40 = 12, so the right edge and the unit both move 12 pixels right.
    const int falta = numero->fontMetrics().horizontalAdvance(maisLargo) + 2 - (direita - esquerda + 1);
    if (falta > 0) {
        direita += falta;
        if (unidade)
            unidade->move(unidade->x() + falta, unidade->y());
    }
    // The left edge is always reset to the caption's, even when nothing was missing.
    numero->setGeometry(esquerda, numero->y(), direita - esquerda + 1, numero->height());
}

} // namespace

frmConsulta::frmConsulta(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(kObjeto);
    setWindowIcon(ui::Images::application());
    setFont(ui::windowFont(9));
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(p);
    setAutoFillBackground(true);
    // The controls, the model and the layout memory must exist before Form_Load fills and restores
    // them.
    montaControles();
    Form_Load();
}

frmConsulta::~frmConsulta()
{
    // Only when done has not already saved the layout.
    if (!m_salvo)
        Form_Unload();
    // The table of a large result is tens of megabytes; the process gets
    // it back when the window goes, not at the next consultation.
    m_modelo->LimpaGrid();
    m_tamanhosPublicados.clear();
    devolveMemoriaLivre();
}

// The model's table, with the spare row last.
const TabelaConsulta& frmConsulta::TabelaConsultaAtual() const
{
    return m_modelo->tabela();
}

void frmConsulta::montaControles()
{
    const auto px = [this](int twips) { return ui::Twips::toPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::Twips::toPixelsY(twips, this); };
    // A negative width means the widget's natural size: adjustSize, then only a move.
    const auto poe = [&](QWidget* w, int esquerda, int topo, int largura = -1, int altura = -1) {
        if (largura < 0) {
            w->adjustSize();
            w->move(px(esquerda), py(topo));
        } else {
            w->setGeometry(px(esquerda), py(topo), px(largura), py(altura));
        }
    };
    const auto rotulo = [&](QWidget* pai, const QString& texto, int esquerda, int topo, qreal pontos = 9) {
        auto* l = new QLabel(texto, pai);
        l->setFont(ui::windowFont(pontos));
        poe(l, esquerda, topo);
        return l;
    };
    const auto combo = [&](const char* nome, const QStringList& itens, int esquerda, int topo, int largura) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->addItems(itens);
        // Every list has the same 330-twip height.
        poe(c, esquerda, topo, largura, 330);
        return c;
    };
    const auto campoData = [&](const char* nome, int esquerda, const QDate& inicial) {
        auto* d = new QDateEdit(inicial, this);
        d->setObjectName(QLatin1String(nome));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Both date fields share the same row and size.
        poe(d, esquerda, 720, 1815, 315);
        return d;
    };

    // The grey lines between the rows of filters, under everything else.
    for (int topo : {420, 1140, 1590}) {
        // Kept in m_linhas so that resizeEvent stretches them to the window's width.
        auto* linha = new QFrame(this);
        linha->setFrameShape(QFrame::HLine);
        linha->setStyleSheet(QStringLiteral("color: #C0C0C0; background: #C0C0C0;"));
        linha->setFixedHeight(1);
        linha->move(0, py(topo));
        m_linhas << linha;
    }

    rotulo(this, QStringLiteral("Cliente:"), 120, 120)->setObjectName(QStringLiteral("iblCliente"));
    // The client and user lists start empty; CarregaCboCli and CarregaCboUsr fill them.
    cboClientes = combo("cboClientes", {}, 960, 60, 4155);
    rotulo(this, QStringLiteral("Tp. Arquivo:"), 5280, 120);
    // The item index is the document type handed to setTipoDoc. Index 1, "Pagamentos", is what
    // shows the payment columns and allows the due-date filter.
    cboTipoDocto = combo("cboTipoDocto",
                         {QStringLiteral("Todos"), QStringLiteral("Pagamentos"), QStringLiteral("Relatórios"),
                          QStringLiteral("Diversos"), QStringLiteral("Indefinidos*")},
                         6600, 60, 2415);

    rotulo(this, QStringLiteral("Data para filtro:"), 120, 480);
    // Index 0 disables the date fields; index 2 is accepted by setTipoData only for payments.
    cboTipoData
        = combo("cboTipoData", {QStringLiteral("Nenhuma"), QStringLiteral("Publicação"), QStringLiteral("Vencimento")},
                120, 720, 1635);
    const QDate hoje = platform::Clock::now().date();
    rotulo(this, QStringLiteral("Início:"), 1860, 480);
    // The start date defaults to the first day of the current month, the end date to today.
    dtpDtInicio = campoData("dtpDtInicio", 1860, QDate(hoje.year(), hoje.month(), 1));
    rotulo(this, QStringLiteral("Fim:"), 3780, 480);
    dtpDtFim = campoData("dtpDtFim", 3780, hoje);
    rotulo(this, QStringLiteral("Quem enviou?"), 5700, 480);
    cboUsuarios = combo("cboUsuarios", {}, 5700, 720, 2115);

    m_filtrar = new ui::CommandBar({{QStringLiteral("keyFiltrar"),
                                     QStringLiteral("Filtrar"),
                                     {},
                                     QStringLiteral("Filtrar"),
                                     QStringLiteral("cmdFiltrar")}},
                                   QStringLiteral("tbFiltrar"), this);
    m_filtrar->setFont(ui::windowFont(8.25));
    poe(m_filtrar, 7980, 480, 1035, 1095);
    // The command's name is ignored: the bar's one command runs the filter.
    connect(m_filtrar, &ui::CommandBar::commandTriggered, this, [this](const QString&) { ExecutaFiltro(); });

    m_informacoes = new QGroupBox(QStringLiteral("Informações"), this);
    m_informacoes->setFont(ui::windowFont(8.25));
    poe(m_informacoes, 9240, 480, 3195, 1035);
    QLabel* legendaRetorno = rotulo(m_informacoes, QStringLiteral("Número de retornos:"), 120, 360, 8.25);
    iblRetorno = new QLabel(QStringLiteral("0"), m_informacoes);
    iblRetorno->setObjectName(QStringLiteral("iblRetorno"));
    iblRetorno->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    poe(iblRetorno, 2100, 360, 555, 255);
    QLabel* legendaSoma = rotulo(m_informacoes, QStringLiteral("Soma dos Tamanhos:"), 120, 660, 8.25);
    iblSumSize = new QLabel(QStringLiteral("0"), m_informacoes);
    iblSumSize->setObjectName(QStringLiteral("iblSumSize"));
    iblSumSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    poe(iblSumSize, 2100, 660, 555, 255);
    QLabel* kbs = rotulo(m_informacoes, QStringLiteral("Kbs"), 2760, 660, 8.25);
    // The largest count and the largest size sum (2^31 bytes) show whole;
    // the frame grows to hold them, and the button beside it moves along.
    cabeNumero(iblRetorno, legendaRetorno, QStringLiteral("32767"));
    cabeNumero(iblSumSize, legendaSoma, QStringLiteral("2097151,9"), kbs);
    // How much the frame must widen so that the unit label keeps a 120-twip margin inside it; 0
    // when it already fits.
    const int alargamento = std::max(0, kbs->geometry().right() + px(120) - m_informacoes->width());
    m_informacoes->resize(m_informacoes->width() + alargamento, m_informacoes->height());

    cmdResetarCampos = new QPushButton(QStringLiteral("Reinicia &Campos"), this);
    cmdResetarCampos->setObjectName(QStringLiteral("cmdResetarCampos"));
    cmdResetarCampos->setFont(ui::windowFont(8.25));
    cmdResetarCampos->setAutoDefault(false);
    poe(cmdResetarCampos, 12540, 660, 1215, 675);
    // Shifted by the same amount, so it stays beside the widened frame.
    cmdResetarCampos->move(cmdResetarCampos->x() + alargamento, cmdResetarCampos->y());
    // Wide enough for its caption in this machine's font.
    cmdResetarCampos->resize(std::max(cmdResetarCampos->width(), cmdResetarCampos->sizeHint().width()),
                             cmdResetarCampos->height());
    connect(cmdResetarCampos, &QPushButton::clicked, this, [this] { cmdResetarCampos_Click(); });

    rotulo(this, QStringLiteral("Ordenar por:"), 120, 1260);
    // The six items match the orders that setOrdenar accepts (0 to 5). The five "Mostrar" items
    // match setMostrar's 0 to 4.
    cboOrdem = combo("cboOrdem",
                     {QStringLiteral("Publicação"), QStringLiteral("Ativação"), QStringLiteral("Expiração"),
                      QStringLiteral("Vencimento"), QStringLiteral("Descrição"), QStringLiteral("Usuário")},
                     1440, 1200, 1935);
    rotulo(this, QStringLiteral("Mostrar:"), 3480, 1260);
    cboMostrar = combo("cboMostrar",
                       {QStringLiteral("Todos"), QStringLiteral("Visualizados"), QStringLiteral("Não Visualizados"),
                        QStringLiteral("Ativos"), QStringLiteral("Apagados")},
                       4380, 1200, 2115);

    // The list's title lies under the grid, which covers it.
    rotulo(this, QStringLiteral("Listagem dos arquivos publicados"), 120, 1800, 11.25)->lower();

    m_modelo = new ModeloConsulta(this);
    grdConsulta = new QTableView(this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->setModel(m_modelo);
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    // No cell is edited in the grid; the only change of a cell is setTexto after a download.
    grdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdConsulta->setWordWrap(false);
    grdConsulta->setFont(ui::windowFont(8.25));
    grdConsulta->verticalHeader()->setDefaultSectionSize(py(255));
    grdConsulta->verticalHeader()->setFixedWidth(px(180));
    grdConsulta->horizontalHeader()->setHighlightSections(false);
    // A 1-pixel minimum, so small stored widths are not raised to the style's default minimum.
    grdConsulta->horizontalHeader()->setMinimumSectionSize(1);
    poe(grdConsulta, kEsquerdaGrade, kTopoGrade, 8955, 4305);
    connect(grdConsulta, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { grdConsulta_DblClick(i.row()); });

    iblInform = new QLabel(QStringLiteral("Obs: (*) Opção Tp. Arquivo Indefinido exibe todos os arquivos com data de "
                                          "transferência inferior a 06/10/2008."),
                           this);
    iblInform->setObjectName(QStringLiteral("iblInform"));
    iblInform->setFont(ui::windowFont(6.75));
    iblInform->setStyleSheet(QStringLiteral("color: #0000C0;"));
    poe(iblInform, 120, 6000);

    // Changes made later by ConfigLoad also go through this connection and enable or disable the
    // date fields.
    connect(cboTipoData, &QComboBox::currentIndexChanged, this, [this] { cboTipoData_Click(); });

    m_memoria = std::make_unique<MemoriaLayout>(this, grdConsulta,
                                                MemoriaLayout::Listas{{core::Chave::Consulta::Em, cboClientes},
                                                                      {core::Chave::Consulta::Tp, cboTipoDocto},
                                                                      {core::Chave::Consulta::Dt, cboTipoData},
                                                                      {core::Chave::Consulta::Or, cboOrdem},
                                                                      {core::Chave::Consulta::Sh, cboMostrar}});
    setMinimumSize(px(kLarguraMinima), py(kAlturaMinima));
    setMaximumSize(px(kLarguraMaxima), py(kAlturaMaxima));
    // Uses the same clamps as MemoriaLayout. With m_memoria now set, the resize also lays out the
    // grid in resizeEvent.
    redimensionaTwips(kLarguraMinima, kAlturaDesenho);
}

void frmConsulta::Form_Load()
{
    // Each step has its own trap: a failure is reported and the next step still runs.
    core::ErrorTrap trap(kObjeto, QStringLiteral("Form_Load"));
    core::ignoreFailures([&] { m_filtrar->applyColourCheck(); });
    trap([&] {
        const core::classAmbiente& a = core::ambienteAtual();
        setWindowTitle(QStringLiteral("Consulta ") + a.Sistema() + QStringLiteral(" [") + a.Usuario()
                       + QStringLiteral("]"));
    });
    trap([&] {
        bool atualiza = true;
        core::ambienteAtual().Sincroniza(&atualiza, false, true);
    });
    // The lists are filled before ConfigLoad, so the stored positions are checked against the real
    // item counts.
    trap([&] { CarregaCboCli(); });
    trap([&] { CarregaCboUsr(); });
    // Starts from the first item of each list; ConfigLoad may then replace these with the stored
    // positions.
    trap([&] {
        for (QComboBox* c : {cboClientes, cboTipoDocto, cboTipoData, cboUsuarios, cboOrdem, cboMostrar})
            c->setCurrentIndex(0);
        cboTipoData_Click();
    });
    trap([&] { ConfigLoad(); });
    // Only when the environment answers Enviado with true does the window open with the documents
    // of the last publication.
    if (!trap.test([&] { return core::ambienteAtual().Enviado(); }))
        return;
    trap([&] {
        classConsultar& consulta = *core::ambienteAtual().Consultar();
        qint16 retorno = 0;
        qint32 soma = 0;
        // true asks for the last publication's documents; the filter lists play no part.
        consulta.Filtrar(retorno, soma, true);
        mostraResultado(consulta, retorno, soma);
    });
}

void frmConsulta::CarregaCboCli()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("CarregaCboCli"));
    publishing::Tabela lista;
    trap([&] { lista = core::ambienteAtual().Clientes(0); });
    carregaCombo(cboClientes, IdsClientes, lista, QStringLiteral("CarregaCboCli"));
}

void frmConsulta::CarregaCboUsr()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("CarregaCboUsr"));
    publishing::Tabela lista;
    trap([&] { lista = core::ambienteAtual().Usuarios(); });
    carregaCombo(cboUsuarios, IdsUsuarios, lista, QStringLiteral("CarregaCboUsr"));
}

void frmConsulta::carregaCombo(QComboBox* combo, QList<qint32>& ids, const publishing::Tabela& lista,
                               const QString& nome)
{
    core::ErrorTrap trap(kObjeto, nome);
    trap([&] {
        // ids runs parallel to the combo's items: the id of item i is ids[i].
        combo->clear();
        ids.clear();
    });
    // Id 0 sends no client or user filter, because urlFiltro adds those only when they are above
    // 0.
    trap([&] { AddComboItem(combo, ids, QStringLiteral("Todos"), QStringLiteral("0")); });
    // The last row is the spare empty row.
    for (qsizetype i = 0; i + 1 < lista.size(); ++i)
        trap([&] { AddComboItem(combo, ids, lista[i].value(1), lista[i].value(0)); });
}

void frmConsulta::AddComboItem(QComboBox* combo, QList<qint32>& ids, const QString& texto, const QString& id)
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("AddComboItem"));
    qint32 numero = 0;
    trap([&] { numero = platform::toInt32(id); });
    combo->addItem(texto, numero);
    // Sized to the combo's count, so the last id always belongs to the item just added.
    ids.resize(combo->count());
    ids.last() = numero;
}

void frmConsulta::cboTipoData_Click()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("cboTipoData_Click"));
    trap([&] {
        const bool comData = cboTipoData->currentIndex() != 0;
        dtpDtInicio->setEnabled(comData);
        dtpDtFim->setEnabled(comData);
    });
}

void frmConsulta::ExecutaFiltro()
{
    // Reports under the toolbar's click name.
    core::ErrorTrap trap(kObjeto, QStringLiteral("tbFiltrar_ButtonClick"));
    platform::BusyCursor ampulheta;
    // The payment columns are shown only for type 1 and are set before the query runs.
    trap([&] { m_memoria->colunasDePagamento(cboTipoDocto->currentIndex() == 1); });
    classConsultar* consulta = nullptr;
    trap([&] {
        consulta = core::ambienteAtual().Consultar();
        if (!consulta)
            throw Failure(platform::kErrObjectNotSet);
    });
    // Without a query object, the trap has already reported it and nothing more is done.
    if (!consulta)
        return;
    trap([&] { consulta->setEmpresa(IdsClientes.value(cboClientes->currentIndex())); });
    // The type comes first because setTipoDoc resets the date kind; the date kind set afterwards
    // is then kept.
    trap([&] { consulta->setTipoDoc(qint16(cboTipoDocto->currentIndex())); });
    trap([&] { consulta->setTipoData(qint16(cboTipoData->currentIndex())); });
    // setTipoData has just refused this choice silently; this message tells the person why, and no
    // query is sent.
    if (cboTipoData->currentIndex() == 2 && cboTipoDocto->currentIndex() != 1) {
        Dialogs::messageBox(QStringLiteral("O Filtro por Vencimento só pode ser escolhido ")
                                + transport::Delimitador::CrLf
                                + QStringLiteral("quando o Tipo de arquivo for Pagamento!"),
                            core::kSistema, Icon::Exclamation);
        return;
    }
    trap([&] {
        // The dates are set only while a date kind is in force; setDataInicial would ignore them
        // otherwise anyway.
        if (consulta->TipoData() != 0) {
            consulta->setDataInicial(dtpDtInicio->date());
            consulta->setDataFinal(dtpDtFim->date());
        }
    });
    trap([&] { consulta->setUsuario(IdsUsuarios.value(cboUsuarios->currentIndex())); });
    trap([&] { consulta->setOrdenar(qint16(cboOrdem->currentIndex())); });
    trap([&] { consulta->setMostrar(qint16(cboMostrar->currentIndex())); });
    // The grid is cleared before the request, so a failed query never leaves the previous result
    // on screen.
    LimpaGrid();
    qint16 retorno = 0;
    qint32 soma = 0;
    trap([&] { consulta->Filtrar(retorno, soma, false); });
    trap([&] { mostraResultado(*consulta, retorno, soma); });
}

void frmConsulta::mostraResultado(classConsultar& consulta, qint16 vRetorno, qint32 vSumSize)
{
    iblRetorno->setText(QString::number(vRetorno));
    // The sum is in bytes and shown in kilobytes: 1536 becomes "1,5".
    iblSumSize->setText(kilobytes(vSumSize));
    // The documents read are shown, also those read before an answer
    // turned out damaged; the message then says the reading failed.
    if (vRetorno > 0)
        CarregaConsulta(consulta.entregaTabela());
    // The message comes after the rows are loaded, so partial rows stay visible behind it.
    if (!consulta.Erro().isEmpty())
        Dialogs::messageBox(consulta.Erro(), core::kSistema, Icon::Exclamation);
}

void frmConsulta::cmdResetarCampos_Click()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("cmdResetarCampos_Click"));
    // A reset stores no column widths and reloads, giving the default widths. The window size and
    // list positions are written as they are, so they stay.
    trap([&] { ConfigSave(true); });
    trap([&] { ConfigLoad(); });
}

void frmConsulta::LimpaGrid()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("LimpaGrid"));
    trap([&] { m_modelo->LimpaGrid(); });
}

void frmConsulta::CarregaConsulta(TabelaConsulta tabela)
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("CarregaConsulta"));
    int falhas = 0;
    trap([&] {
        m_tamanhosPublicados.clear();
        // The sizes are taken before the model's fill, which rewrites the size column into
        // kilobytes. The spare row adds an empty last entry.
        m_tamanhosPublicados.reserve(tabela.size());
        for (const QStringList& linha : std::as_const(tabela))
            m_tamanhosPublicados << linha.value(Coluna::Tamanho);
        // The model keeps this table; falhas counts the date texts that did not convert.
        falhas = m_modelo->CarregaConsulta(tabela);
    });
    // The date texts that did not convert are reported once for the fill:
    // one box that counts them, one record in the error log.
    if (falhas > 0)
        core::TrataErro(platform::kErrTypeMismatch, kObjeto, QStringLiteral("CarregaConsulta"), celulasSemData(falhas));
}

// ---- Layout memory --------------------------------------------------

int frmConsulta::larguraTwips() const
{
    // Delegates to the layout memory, which answers the twips last set while the pixels still
    // match.
    return m_memoria->larguraTwips();
}
int frmConsulta::alturaTwips() const
{
    return m_memoria->alturaTwips();
}
void frmConsulta::redimensionaTwips(int largura, int altura)
{
    m_memoria->redimensionaTwips(largura, altura);
}

void frmConsulta::ConfigLoad()
{
    m_memoria->carrega();
    // Also called explicitly, because an unchanged list position emits no change signal.
    cboTipoData_Click();
}

void frmConsulta::ConfigSave(bool reset)
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("ConfigSave"));
    // The one trap reports each value that fails to be written, and writing goes on.
    m_memoria->grava(reset, trap);
}

void frmConsulta::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Resize events during montaControles come before the layout memory exists.
    if (!m_memoria)
        return;
    core::ignoreFailures([&] {
        const int w = larguraTwips();
        const int h = alturaTwips();
        // The grid fills the width and the height down to the note below it.
        grdConsulta->setGeometry(ui::Twips::toPixelsX(kEsquerdaGrade, this), ui::Twips::toPixelsY(kTopoGrade, this),
                                 ui::Twips::toPixelsX(w - 2 * kEsquerdaGrade, this),
                                 ui::Twips::toPixelsY(h - kTopoGrade - kRodapeGrade, this));
        // The note sits 350 twips above the window's bottom, below the grid.
        iblInform->move(iblInform->x(), ui::Twips::toPixelsY(h - kTopoNota, this));
        for (QFrame* linha : m_linhas)
            linha->setFixedWidth(width());
    });
}

void frmConsulta::Form_Unload()
{
    // Set before saving, so a save that fails is not attempted again by the destructor.
    m_salvo = true;
    core::ignoreFailures([&] { ConfigSave(false); });
}

void frmConsulta::done(int result)
{
    // Every way of closing the dialog passes here; the layout is saved once.
    if (!m_salvo)
        Form_Unload();
    QDialog::done(result);
}

// ---- Viewing and downloading ------------------------------------------

QString frmConsulta::tamanhoPublicado(int linha, const QString& id) const
{
    // The window's table shows kilobytes; the bytes the portal published,
    // which the download is checked against, were kept aside at the fill.
    if (linha < 0 || linha >= m_tamanhosPublicados.size() || m_modelo->texto(linha, ColunaGradeN::Id) != id)
        return {};
    // The bytes are answered only while the row still shows the same ID; otherwise the answer is
    // empty.
    return m_tamanhosPublicados[linha];
}

void frmConsulta::grdConsulta_DblClick(int linha)
{
    // Any failure ends the double-click at once, nothing reported; the
    // hourglass goes with the scope that raised it.
    core::ignoreFailures([&] {
        // The blank row of an empty grid answers an empty ID and ends here.
        const QString id = m_modelo->texto(linha, ColunaGradeN::Id);
        const QString arquivo = m_modelo->texto(linha, ColunaGradeN::Arquivo);
        // Guards the indexing below.
        if (id.isEmpty() || linha >= m_modelo->tabela().size())
            return;
        // A copy of the row, since the model can change while the dialogs are open.
        const QStringList registro = m_modelo->tabela()[linha];
        const auto pergunta = [](const QString& texto) {
            return Dialogs::messageBox(texto, core::kSistema, Icon::Question, platform::Buttons::YesNo)
                == platform::Answer::Yes;
        };
        // Any value of the deletion date other than kSemData counts as deleted.
        if (registro.value(Coluna::Apagado) != kSemData) {
            // The document is gone from the portal: only a backup copy on
            // this computer can still be shown.
            const bool temCopia
                = publishing::nomeSeguro(id) && QFileInfo(core::Folders::back() + QLatin1Char('/') + id).isFile();
            if (!temCopia) {
                Dialogs::messageBox(QStringLiteral("Não é possível visualizar um arquivo já apagado que não tenha ")
                                        + transport::Delimitador::CrLf
                                        + QStringLiteral("sido criado ou baixado para este computador!"),
                                    core::kSistema, Icon::Information);
            } else if (pergunta(QStringLiteral("Deseja visualizar o arquivo ") + arquivo + transport::Delimitador::CrLf
                                + QStringLiteral(" já apagado?"))) {
                suVizualisar(id, arquivo);
            }
            return;
        }
        // "Sim" means a backup copy existed when the rows were filled, or a download has since
        // succeeded.
        if (registro.value(Coluna::Local) == QStringLiteral("Sim")) {
            if (pergunta(QStringLiteral("Deseja visualizar o arquivo ") + arquivo + QStringLiteral("?")))
                suVizualisar(id, arquivo);
            return;
        }
        if (!pergunta(QStringLiteral("Deseja Baixar uma cópia do arquivo?")))
            return;
        platform::BusyCursor espera;
        // The published bytes go along with the ID, and the download is checked against them. On
        // success, the row's "Local" becomes "Sim", so the next double-click offers to view the
        // file.
        if (core::ambienteAtual().BArquivo(id, tamanhoPublicado(linha, id))) {
            m_modelo->setTexto(linha, ColunaGradeN::Local, QStringLiteral("Sim"));
        } else {
            // The environment's own message says why the download failed.
            Dialogs::messageBox(core::ambienteAtual().Erro(), core::kSistema, Icon::Exclamation);
        }
    });
}

void frmConsulta::suVizualisar(const QString& id, const QString& arquivo)
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("suVizualisar"));
    // Names from the portal never reach outside temp/ and Back/.
    if (!publishing::nomeSeguro(arquivo) || !publishing::nomeSeguro(id)) {
        Dialogs::messageBox(QStringLiteral("O nome do arquivo recebido do portal não é válido e ele não será aberto:")
                                + transport::Delimitador::CrLf + arquivo,
                            core::kSistema, Icon::Exclamation);
        return;
    }
    const QString temp = core::Folders::temp();
    const QString copia = temp + QLatin1Char('/') + arquivo;
    trap([&] {
        // Creates the temporary folder when it is missing; it fails only if it cannot be made.
        if (!QDir().mkpath(temp))
            throw Failure(platform::kErrPathNotFound);
    });
    trap([&] {
        // QFile::copy does not overwrite, so any earlier viewing copy is removed first.
        QFile::remove(copia);
        if (!QFile::copy(core::Folders::back() + QLatin1Char('/') + id, copia))
            throw Failure(platform::kErrFileNotFound);
        // A viewing copy is a document, never a program.
        QFile::setPermissions(
            copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    });
    // Checks the received name together with the copy; a refused type stays only as the copy in
    // the temporary folder.
    if (!core::aberturaPermitida(arquivo, copia)) {
        Dialogs::messageBox(QStringLiteral("Por segurança, este tipo de arquivo não é aberto pelo sistema:")
                                + transport::Delimitador::CrLf + arquivo,
                            core::kSistema, Icon::Exclamation);
        return;
    }
    trap([&] {
        // Nothing on this desktop opens the type: the person learns where the copy lies.
        if (!Dialogs::openWithDesktop(copia))
            Dialogs::messageBox(ui::DesktopOpener::noProgramSentence(copia), core::kSistema, Icon::Exclamation);
    });
}

} // namespace zv::consultation
