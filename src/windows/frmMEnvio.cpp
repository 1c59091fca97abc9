/*
 * Runs the dialog that queues documents for publishing and then publishes the queue. The fields at
 * the top describe one document. "Adicionar" checks them, fills the environment's Enviar record
 * and queues the file. The grid shows the queue as read back from disk, and selecting a row fills
 * the fields from that record. "Enviar" checks the folder, the session and the queue, takes a lock
 * file and passes the records to EnvioDaFila, whose signals drive the publication frame.
 * g_publicando, m_envio and m_fecharAoFim link publishing to closing: a close asked for during a
 * run stops the run, and the window closes once the run ends.
 */
#include "windows/frmMEnvio.h"

#include "core/DocumentoAtual.h"
#include "core/DocumentoGuardado.h"
#include "core/ErrorTrap.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/FileNames.h"
#include "platform/Regional.h"
#include "publishing/EnviarDaFila.h"
#include "publishing/RegistroFila.h"
#include "publishing/TipoDocumento.h"
#include "ui/CommandBar.h"
#include "ui/Twips.h"
#include "ui/WindowFont.h"
#include "windows/ApresentacaoFila.h"
#include "windows/EnvioDaFila.h"
#include "windows/SeletorData.h"
#include "windows/SeletorEmpresas.h"
#include "windows/frmMonitor.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>

#include <climits>

namespace zv::windows {

namespace {

using platform::Dialogs;
using platform::Icon;
using publishing::RegistroFila::Campo;
namespace Apresentacao = ApresentacaoFila;

// Object name given to every ErrorTrap in this window, so that trapped errors name the dialog.
const QString kObjeto = QStringLiteral("frmMEnvio");
// Shown by passoSessao when the login window closes without a session.
const QString kSemSessao = QStringLiteral("Não é possível enviar documentos sem estar logado!");
// Shown when g_publicando or the queue's lock file shows that a publication is already running.
const QString kOutraPublicacao = QStringLiteral("Aguarde o fim da publicação que está em andamento!");

// One publication at a time in the whole program: the document record is
// the environment's one record, and a publication reads it to the end.
bool g_publicando = false;

// Creates a label with an object name. The name is the only way findChild and style code can reach
// it later.
QLabel* rotulo(const QString& nome, const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nome);
    return l;
}

// Sets the object name and returns the same widget, so a widget can be created, named and stored
// in one expression.
template <class W>
W* nomeado(W* w, const QString& nome)
{
    w->setObjectName(nome);
    return w;
}

// Reads the date from the first ten characters of a queue field, so anything after the date is
// ignored. Returns an empty optional when Regional cannot parse it.
std::optional<QDate> dataDoCampo(const QString& campo)
{
    return platform::Regional::parseDate(campo.left(10));
}

// Formats a date picker's value in the regional short form; a picker with no date gives an empty
// string, which is what the record receives.
QString textoDaData(const SeletorData* seletor)
{
    const auto data = seletor->data();
    return data ? platform::Regional::shortDate(*data) : QString();
}

// The amount as the user typed it ("1.234,56", "R$ 1.234,56"); empty is 0.
std::optional<double> valorDigitado(QString texto)
{
    // The currency sign and every space go first, so "R$ 1.234,56" becomes "1.234,56". An amount
    // typed as only "R$ " becomes empty and counts as 0.
    texto.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
    if (texto.isEmpty())
        return 0.0;
    // Any text the regional parser rejects yields an empty optional, which conferenciaPrevia
    // reports as an invalid amount for payments.
    return platform::Regional::parseNumber(texto);
}

const QString kChars = QStringLiteral("Número de caracteres restantes");
// Grid column index that montaLayoutGrade widens to fit "NÃO" when no width is stored for it.
constexpr int kColunaAviso = 10;

// Row order matters: setModoAviso ticks the row whose index equals the ModoAviso value, and
// modoAviso returns the first ticked row's index as the mode.
const char* const kModosAviso[]
    = {"Sem aviso", "Contato principal da empresa", "Todos os contatos da empresa", "Lista de endereços:"};

} // namespace

// Builds all controls at once; the queue and the company list are loaded later, on the first show
// (Form_Load).
frmMEnvio::frmMEnvio(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kObjeto);
    setWindowTitle(QStringLiteral("Envio de Documentos"));
    setFont(ui::windowFont(8));
    montaControles();
    // A file dropped anywhere on the window is the document, also over a
    // text box, which would otherwise take the file's address as text.
    for (QWidget* filho : findChildren<QWidget*>())
        filho->setAcceptDrops(false);
    setAcceptDrops(true);
    // The program's exit request closes every window it has open, this one
    // too; a publication in progress stops after the document in hand.
    m_encerrar.setInterval(kEncerrarMs);
    // Polls the program-wide exit flag. podeFechar(false) closes at once when no publication runs.
    // During a run it asks the run to stop and defers the close, and later ticks return false
    // without asking again.
    connect(&m_encerrar, &QTimer::timeout, this, [this] {
        if (core::bEncerrar && podeFechar(false))
            close();
    });
    m_encerrar.start();
}

frmMEnvio::~frmMEnvio() = default;

// m_fila holds one entry more than there are records, so the count is its size less one. For
// example, 4 entries give 3 grid rows, and an empty list gives 0 rather than -1.
int frmMEnvio::quantidadeRegistros() const
{
    return m_fila.isEmpty() ? 0 : int(m_fila.size()) - 1;
}

// The top row splits its width 3:2 between the fields and the observation/notice column. The grid
// takes all extra height.
void frmMEnvio::montaControles()
{
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(montaCampos(), 3);
    auto* direita = new QVBoxLayout;
    direita->addWidget(montaObservacao(), 3);
    direita->addWidget(montaAviso(), 2);
    topo->addLayout(direita, 2);
    layout->addLayout(topo);
    layout->addWidget(montaDocumento());
    layout->addWidget(montaGrade(), 1);
    layout->addWidget(montaEnvio());

    // Each command is a key, a caption and a button name. "keyEnviar" is shown on the button named
    // "cmdSalvar", which habilitaAcoes disables by that name during a publication.
    const QList<ui::Command> comandos = {
        {QStringLiteral("keyEnviar"),
         QStringLiteral("Enviar"),
         {},
         QStringLiteral("Enviar"),
         QStringLiteral("cmdSalvar")},
        {QStringLiteral("keySair"), QStringLiteral("Sair"), {}, QStringLiteral("Sair"), QStringLiteral("cmdSair")},
    };
    m_comandos = new ui::CommandBar(comandos, QStringLiteral("tbEnviar"), this);
    // Every command of the bar goes to one slot, which dispatches on the key.
    connect(m_comandos, &ui::CommandBar::commandTriggered, this, &frmMEnvio::tbEnviar_ButtonClick);
    layout->addWidget(m_comandos, 0, Qt::AlignRight);
}

QWidget* frmMEnvio::montaCampos()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    m_cboCliente = nomeado(new SeletorEmpresas(w), QStringLiteral("cboCliente"));
    m_cboCliente->setToolTip(QStringLiteral("Marque uma ou mais empresas"));
    m_cboTipoDoctos = nomeado(new QComboBox(w), QStringLiteral("cboTipoDoctos"));
    // Document types 0 to 2 are stored as item data. Code 0 is the payment type, the one that
    // shows the payment frame.
    for (int codigo = 0; codigo < 3; ++codigo)
        m_cboTipoDoctos->addItem(publishing::nomeTipo(codigo), codigo);
    m_txtDescricao = nomeado(new QLineEdit(w), QStringLiteral("txtDescricao"));
    // The description box can never hold more than the record accepts.
    m_txtDescricao->setMaxLength(publishing::classEnviar::kDescricaoMax);
    m_dtpAtivacao = nomeado(new SeletorData(w), QStringLiteral("dtpAtivacao"));
    m_dtpExpiracao = nomeado(new SeletorData(w), QStringLiteral("dtpExpiracao"));
    m_txtPasta = nomeado(new QLineEdit(w), QStringLiteral("txtPasta"));
    m_txtPasta->setPlaceholderText(QStringLiteral("código da pasta no portal"));
    m_txtPasta->setToolTip(QStringLiteral("Pasta do portal em que os documentos são publicados"));

    g->addWidget(rotulo(QStringLiteral("iblCliente"), QStringLiteral("Cliente:"), w), 0, 0);
    g->addWidget(m_cboCliente, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Label3"), QStringLiteral("Tipo de Documento:"), w), 1, 0);
    g->addWidget(m_cboTipoDoctos, 1, 1);
    g->addWidget(rotulo(QStringLiteral("iblPasta"), QStringLiteral("Pasta:"), w), 1, 2, Qt::AlignRight);
    g->addWidget(m_txtPasta, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Label4"), QStringLiteral("Descrição:"), w), 2, 0);
    g->addWidget(m_txtDescricao, 2, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Label8"), QStringLiteral("Ativação:"), w), 3, 0);
    g->addWidget(m_dtpAtivacao, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Label7"), QStringLiteral("Expiração:"), w), 3, 2, Qt::AlignRight);
    g->addWidget(m_dtpExpiracao, 3, 3);
    g->addWidget(montaPagamento(), 4, 0, 1, 4);
    g->setRowStretch(5, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // The payment frame belongs to payment documents only.
    connect(m_cboTipoDoctos, &QComboBox::currentIndexChanged, this, [this](int indice) {
        // Index -1 (nothing selected) has no item data, so the index test keeps the frame hidden
        // then.
        m_fraPagto->setVisible(m_cboTipoDoctos->itemData(indice).toInt() == 0 && indice >= 0);
    });
    return w;
}

QWidget* frmMEnvio::montaPagamento()
{
    m_fraPagto = nomeado(new QGroupBox(QStringLiteral("Informações de Pagamento"), this), QStringLiteral("fraPagto"));
    auto* g = new QGridLayout(m_fraPagto);
    m_dtpVencimento = nomeado(new SeletorData(m_fraPagto), QStringLiteral("dtpVencimento"));
    // The record's own default: a month from today.
    m_dtpVencimento->setData(platform::Clock::today().addMonths(1));
    // "0,00" matches valorDigitado's format; clearing the box also reads as 0.
    m_txtValor = nomeado(new QLineEdit(QStringLiteral("0,00"), m_fraPagto), QStringLiteral("txtValor"));
    m_txtValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(rotulo(QStringLiteral("Label5"), QStringLiteral("Vencimento"), m_fraPagto), 0, 0);
    g->addWidget(m_dtpVencimento, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Label6"), QStringLiteral("Valor"), m_fraPagto), 0, 2, Qt::AlignRight);
    g->addWidget(m_txtValor, 0, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return m_fraPagto;
}

QWidget* frmMEnvio::montaObservacao()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(0);
    m_txtObs = nomeado(new QPlainTextEdit(w), QStringLiteral("txtObs"));
    m_txtObs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The counter starts at the full allowance; txtObs_Change keeps it equal to kObservacaoMax
    // less the text's length.
    m_iblObsChars = rotulo(QStringLiteral("iblObsChars"), QString::number(kObservacaoMax), w);
    m_iblObsChars->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_iblObsChars->setToolTip(kChars);
    auto* chars = rotulo(QStringLiteral("iblObsC"), QStringLiteral(" chars"), w);
    chars->setFrameShape(QFrame::Box);
    chars->setToolTip(kChars);
    g->addWidget(rotulo(QStringLiteral("iblObs"), QStringLiteral("Observação:"), w), 0, 0);
    g->addWidget(m_iblObsChars, 0, 1, Qt::AlignRight);
    g->addWidget(chars, 0, 2);
    g->addWidget(m_txtObs, 1, 0, 1, 3);
    g->setColumnStretch(0, 1);
    connect(m_txtObs, &QPlainTextEdit::textChanged, this, &frmMEnvio::txtObs_Change);
    return w;
}

// The notice choice: one of the four ticked at a time, and the address box
// for the last.
QWidget* frmMEnvio::montaAviso()
{
    auto* frame = nomeado(new QGroupBox(QStringLiteral("Aviso"), this), QStringLiteral("Frame1"));
    auto* l = new QVBoxLayout(frame);
    m_list1 = nomeado(new QListWidget(frame), QStringLiteral("List1"));
    for (const char* texto : kModosAviso) {
        auto* item = new QListWidgetItem(QString::fromUtf8(texto), m_list1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Limits the list to exactly its four choices: four row heights plus the frame on both sides
    // and 2 pixels of slack, so no scroll bar appears.
    m_list1->setMaximumHeight(m_list1->sizeHintForRow(0) * 4 + 2 * m_list1->frameWidth() + 2);
    m_txtEmails = nomeado(new QLineEdit(frame), QStringLiteral("txtEmails"));
    m_txtEmails->setPlaceholderText(QStringLiteral("endereços separados por ;"));
    l->addWidget(m_list1);
    l->addWidget(m_txtEmails);
    connect(m_list1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { List1_ItemChange(m_list1->row(item)); });
    // Default notice for a new document: the company's main contact. It is set with signals
    // blocked, so List1_ItemChange does not run.
    setModoAviso(ContatoPrincipal);
    return frame;
}

QWidget* frmMEnvio::montaDocumento()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    m_text1 = nomeado(new QLineEdit(w), QStringLiteral("Text1"));
    m_text1->setPlaceholderText(QStringLiteral("escolha o documento com \"...\" ou arraste-o para a janela"));
    h->addWidget(rotulo(QStringLiteral("Label9"), QStringLiteral("Documento"), w));
    h->addWidget(m_text1, 1);
    // These object names are how the clicks below are connected and how habilitaAcoes finds the
    // buttons, so renaming one breaks both.
    const std::pair<const char*, const char*> botoes[]
        = {{"cmdDocto", "..."}, {"cmdEnviar", "Adicionar"}, {"Command1", "Remover"}};
    for (const auto& [nome, texto] : botoes) {
        auto* b = nomeado(new QPushButton(QString::fromUtf8(texto), w), QString::fromLatin1(nome));
        // Without this, Enter pressed in a text box of the dialog could press one of these
        // buttons.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    connect(findChild<QPushButton*>(QStringLiteral("cmdDocto")), &QPushButton::clicked, this,
            &frmMEnvio::cmdDocto_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdEnviar")), &QPushButton::clicked, this,
            &frmMEnvio::cmdEnviar_Click);
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &frmMEnvio::Command1_Click);
    return w;
}

QWidget* frmMEnvio::montaGrade()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rotulo(QStringLiteral("Label2"), QStringLiteral("Transferências:"), w));
    m_grdFila = nomeado(new QTableView(w), QStringLiteral("grdFila"));
    m_modelo = new QStandardItemModel(0, Apresentacao::kColunas, this);
    m_grdFila->setModel(m_modelo);
    m_grdFila->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdFila->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdFila->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdFila->verticalHeader()->hide();
    m_grdFila->verticalHeader()->setDefaultSectionSize(ui::Twips::toPixelsY(255, this));
    m_grdFila->horizontalHeader()->setSectionsClickable(false);
    m_grdFila->horizontalHeader()->setHighlightSections(false);
    // A minimum of 13800 by 2600 twips, converted for this widget, so the window never shrinks
    // below a readable grid.
    m_grdFila->setMinimumSize(ui::Twips::toPixelsX(13800, this), ui::Twips::toPixelsY(2600, this));
    l->addWidget(m_grdFila, 1);
    connect(m_grdFila, &QTableView::clicked, this, &frmMEnvio::grdFila_Click);
    connect(m_grdFila->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid())
                    MostraLinha(atual.row() + 1);
            });
    return w;
}

// What a publication shows while it runs: the document in hand, the step,
// the upload's progress and the log of the run.
QWidget* frmMEnvio::montaEnvio()
{
    auto* frame = nomeado(new QGroupBox(QStringLiteral("Publicação"), this), QStringLiteral("fraEnvio"));
    auto* g = new QGridLayout(frame);
    m_iblDocumento = rotulo(QStringLiteral("iblDocumento"), QStringLiteral("Nenhum documento sendo enviado"), frame);
    m_iblEtapa = rotulo(QStringLiteral("iblEtapa"), QString(), frame);
    m_iblEtapa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pbEnvio = nomeado(new QProgressBar(frame), QStringLiteral("pbEnvio"));
    m_pbEnvio->setRange(0, 100);
    m_pbEnvio->setValue(0);
    m_lstLog = nomeado(new QListWidget(frame), QStringLiteral("lstLog"));
    m_lstLog->setFixedHeight(ui::Twips::toPixelsY(1300, this));
    g->addWidget(m_iblDocumento, 0, 0);
    g->addWidget(m_iblEtapa, 0, 1);
    g->addWidget(m_pbEnvio, 1, 0, 1, 2);
    g->addWidget(m_lstLog, 2, 0, 1, 2);
    g->setColumnStretch(0, 1);
    return frame;
}

void frmMEnvio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Form_Load runs only on the first show; hiding and showing the window again does not reload
    // the queue.
    if (m_carregado)
        return;
    m_carregado = true;
    Form_Load();
}

void frmMEnvio::Form_Load()
{
    // The column layout comes before adjustSize, so the window's size includes the grid's minimum
    // width.
    m_comandos->applyColourCheck();
    montaLayoutGrade();
    // The last folder used, as saved by cmdEnviar_Click and suEnviar. If the read fails, the box
    // stays empty.
    core::ignoreFailures([&] { m_txtPasta->setText(core::Settings::read(core::Chave::mEnvio::Pasta)); });
    adjustSize();
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    // The queue comes before the companies, because preencheListas chooses whether to synchronise
    // by whether the queue has records.
    carregaFila();
    preencheListas();
}

// Every statement of the layout stands alone: one that fails is skipped.
void frmMEnvio::montaLayoutGrade()
{
    using core::ignoreFailures;
    // Each column's title, width and alignment are set inside their own ignoreFailures call, so
    // one bad column leaves the others set.
    ignoreFailures([&] { m_modelo->setColumnCount(Apresentacao::kColunas); });
    for (int c = 0; c < Apresentacao::kColunas; ++c) {
        const Apresentacao::Coluna& col = Apresentacao::coluna(c);
        ignoreFailures([&] { m_modelo->setHeaderData(c, Qt::Horizontal, col.titulo); });
        ignoreFailures([&] {
            // A width of 0 twips or less means none is known, so the header's default width is
            // used instead.
            const int twips = Apresentacao::larguraTwips(c);
            int largura
                = twips > 0 ? ui::Twips::toPixelsX(twips, this) : m_grdFila->horizontalHeader()->defaultSectionSize();
            // The notice column's default is narrower than its own "NÃO".
            if (c == kColunaAviso && !Apresentacao::larguraGuardada(c))
                largura = std::max(largura, m_grdFila->fontMetrics().horizontalAdvance(QStringLiteral("NÃO")) + 10);
            m_grdFila->setColumnWidth(c, largura);
        });
        ignoreFailures([&] {
            m_modelo->setHeaderData(c, Qt::Horizontal, QVariant::fromValue(col.alinhamento), Qt::TextAlignmentRole);
        });
    }
    // Room for every column, so that no column hides behind the scroll bar.
    ignoreFailures([&] {
        // Header length plus both frame borders plus a vertical scroll bar's width. The minimum
        // only grows, so the 13800-twip floor is kept.
        const int largura = m_grdFila->horizontalHeader()->length() + 2 * m_grdFila->frameWidth()
            + m_grdFila->verticalScrollBar()->sizeHint().width();
        m_grdFila->setMinimumWidth(std::max(m_grdFila->minimumWidth(), largura));
    });
}

void frmMEnvio::carregaFila()
{
    // CarregaFila reports a failure through erro. A missing environment counts as a failure too.
    bool erro = false;
    QString aviso;
    m_registros.clear();
    if (core::haAmbiente()) {
        m_fila = core::ambienteAtual().CarregaFila(erro);
        aviso = core::ambienteAtual().AvisoFila();
    } else {
        erro = true;
    }
    // On failure the queue is emptied and the grid keeps its row count; after recarregaFila that
    // count is 0. The environment's own error text is preferred over the generic one.
    if (erro) {
        m_fila.clear();
        const QString texto
            = core::haAmbiente() ? core::ambienteAtual().Erro() : QStringLiteral("Problemas ao carregar a fila!");
        Dialogs::messageBox(texto, core::kSistema, Icon::Exclamation);
        return;
    }
    core::ignoreFailures([&] {
        // Indexes the stored records by their copy field, so that MostraLinha can find a record's
        // companies and notices by the copy named in the queue entry.
        for (const QStringList& registro : core::ambienteAtual().RegistrosDaFila().registros)
            m_registros.insert(registro.value(Campo::Copia), registro);
    });
    // Rows are sized before they are filled; preencheLinhas replaces every cell of each row.
    m_modelo->setRowCount(quantidadeRegistros());
    setVisible(true);
    preencheLinhas();
    if (!aviso.isEmpty())
        Dialogs::messageBox(aviso, core::kSistema, Icon::Exclamation);
}

// The grid again from the queue on disk, with one row selected (none for -1).
void frmMEnvio::recarregaFila(int linhaSelecionada)
{
    // Clearing the rows and m_ultimoRegistro makes MostraLinha fill the fields again even for the
    // row that was shown before.
    m_modelo->setRowCount(0);
    m_ultimoRegistro = -1;
    carregaFila();
    // The requested row is clamped to the last record. With 5 records, INT_MAX selects row 4. With
    // none left, -1 selects nothing.
    if (linhaSelecionada >= quantidadeRegistros())
        linhaSelecionada = quantidadeRegistros() - 1;
    if (linhaSelecionada >= 0)
        m_grdFila->setCurrentIndex(m_modelo->index(linhaSelecionada, 1));
}

void frmMEnvio::preencheLinhas()
{
    for (int r = 0; r < quantidadeRegistros(); ++r) {
        // Apresentacao turns a queue entry into exactly kColunas display strings; each cell also
        // gets its column's alignment.
        const QStringList celulas = Apresentacao::celulas(m_fila[r]);
        for (int c = 0; c < Apresentacao::kColunas; ++c) {
            auto* item = new QStandardItem(celulas[c]);
            item->setTextAlignment(Apresentacao::coluna(c).alinhamento);
            m_modelo->setItem(r, c, item);
        }
    }
}

// The office's companies. The queue's load synchronised the lists when it
// held a record; otherwise they are synchronised here, so that the first
// document can be given its companies.
void frmMEnvio::preencheListas()
{
    if (!core::haAmbiente())
        return;
    core::classAmbiente& a = core::ambienteAtual();
    // A queue with records was synchronised by its loader (which told its
    // own failure); an absent or empty one was not.
    if (a.RegistrosDaFila().registros.isEmpty() && !a.Sincroniza(nullptr, false, false))
        Dialogs::messageBox(QStringLiteral("Não foi possível carregar a lista de clientes do portal:\r\n")
                                + a.Erro().trimmed(),
                            core::kSistema, Icon::Exclamation);
    // The companies are loaded even after a failed synchronisation, with whatever Clientes(0)
    // returns.
    core::ignoreFailures([&] { m_cboCliente->carrega(a.Clientes(0)); });
}

void frmMEnvio::grdFila_Click(const QModelIndex& index)
{
    if (index.isValid())
        MostraLinha(index.row() + 1);
}

void frmMEnvio::MostraLinha(int linhaGrade)
{
    // linhaGrade is 1-based. For example, grid row 2 arrives as 3 and reads m_fila[2]; values
    // outside 1..count are ignored.
    if (linhaGrade < 1 || linhaGrade > quantidadeRegistros())
        return;
    const int i = linhaGrade - 1;
    // The same record again keeps what the user typed over it.
    if (i == m_ultimoRegistro && !m_txtDescricao->text().isEmpty())
        return;
    m_ultimoRegistro = static_cast<qint16>(i);
    const QStringList& registro = m_fila[i];
    bool ok = false;
    const int tipo = registro.value(Campo::Tipo).trimmed().toInt(&ok);
    // A type that is not a number selects nothing (-1), which hides the payment frame through the
    // combo's handler and here.
    m_cboTipoDoctos->setCurrentIndex(ok ? m_cboTipoDoctos->findData(tipo) : -1);
    const bool pagamento = ok && tipo == 0;
    m_fraPagto->setVisible(pagamento);
    // Due date and amount are loaded only for payments; other types keep what the payment fields
    // held.
    if (pagamento) {
        m_dtpVencimento->setData(dataDoCampo(registro.value(Campo::Vencimento)));
        m_txtValor->setText(Apresentacao::textoValor(registro.value(Campo::Valor)));
    }
    m_txtDescricao->setText(registro.value(Campo::Descricao));
    // Apresentacao converts the stored observation and amount to their on-screen form.
    m_txtObs->setPlainText(Apresentacao::textoObservacao(registro.value(Campo::Observacao)));
    m_dtpAtivacao->setData(dataDoCampo(registro.value(Campo::Ativacao)));
    m_dtpExpiracao->setData(dataDoCampo(registro.value(Campo::Expiracao)));

    // The companies and the notices as the record holds them.
    const QStringList escrito = m_registros.value(registro.value(Campo::Copia));
    // With no stored record for this copy, only the company name in the queue entry is searched in
    // the selector, and the notice choice stays as it was.
    if (escrito.isEmpty()) {
        m_cboCliente->setCurrentIndex(m_cboCliente->findText(registro.value(Campo::Empresas)));
        return;
    }
    m_cboCliente->marca(publishing::EnviarDaFila::clientes(escrito.value(Campo::Empresas)));
    const QString avisos = escrito.value(Campo::Avisos);
    // The first character of the stored notices is the mode and the rest is the address list. For
    // example, "3x;y" selects the address list with "x;y", "1" selects the main contact and clears
    // the box, and "9" or "" falls back to no notice.
    const int modo = avisos.left(1).toInt(&ok);
    setModoAviso(ok && modo >= SemAviso && modo <= ListaEnderecos ? ModoAviso(modo) : SemAviso);
    m_txtEmails->setText(ok && modo == ListaEnderecos ? avisos.mid(1) : QString());
}

void frmMEnvio::txtObs_Change()
{
    core::ignoreFailures([&] {
        QString texto = m_txtObs->toPlainText();
        // Pasted text over the limit is cut to its first kObservacaoMax characters. The blocker
        // keeps setPlainText from running this handler again, and the cursor goes back to the end.
        // The counter then shows 0.
        if (texto.size() > kObservacaoMax) {
            texto.truncate(kObservacaoMax);
            const QSignalBlocker bloqueio(m_txtObs);
            m_txtObs->setPlainText(texto);
            m_txtObs->moveCursor(QTextCursor::End);
        }
        m_iblObsChars->setText(QString::number(kObservacaoMax - texto.size()));
    });
}

frmMEnvio::ModoAviso frmMEnvio::modoAviso() const
{
    // Returns the first ticked row. setModoAviso keeps at most one ticked, so the answer is
    // unique; with none ticked it is no notice.
    for (int r = 0; r < m_list1->count(); ++r)
        if (m_list1->item(r)->checkState() == Qt::Checked)
            return ModoAviso(r);
    return SemAviso;
}

void frmMEnvio::setModoAviso(ModoAviso modo)
{
    {
        // Blocked so that these setCheckState calls do not reach List1_ItemChange, which would
        // call back into this function.
        const QSignalBlocker bloqueio(m_list1);
        for (int r = 0; r < m_list1->count(); ++r)
            m_list1->item(r)->setCheckState(r == modo ? Qt::Checked : Qt::Unchecked);
    }
    // The address box can be edited only for the address-list mode; other modes keep its text but
    // ignore it.
    m_txtEmails->setEnabled(modo == ListaEnderecos);
}

// Ticking a choice clears the others; clearing the ticked one leaves none,
// which is no notice.
void frmMEnvio::List1_ItemChange(int linha)
{
    core::ignoreFailures([&] {
        QListWidgetItem* item = m_list1->item(linha);
        // A removed or missing item counts as no notice, the same as clearing the ticked one.
        setModoAviso(item && item->checkState() == Qt::Checked ? ModoAviso(linha) : SemAviso);
    });
}

void frmMEnvio::tbEnviar_ButtonClick(const QString& key)
{
    // Each command runs inside an ErrorTrap named after this window and handler; keys other than
    // these two do nothing.
    core::ErrorTrap trap(kObjeto, QStringLiteral("tbEnviar_ButtonClick"));
    if (key == QLatin1String("keyEnviar"))
        trap([&] { suEnviar(); });
    else if (key == QLatin1String("keySair"))
        trap([&] { close(); });
}

// ---- The document ---------------------------------------------------------

void frmMEnvio::escolheDocumento(const QString& caminho)
{
    // Only stored as text; the path is checked when "Adicionar" is pressed.
    m_text1->setText(QDir::toNativeSeparators(caminho));
}

void frmMEnvio::cmdDocto_Click()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("cmdDocto_Click"));
    trap([&] {
        const QFileInfo atual(m_text1->text().trimmed());
        // Starts in the chosen file's folder when the box has a path whose folder exists, and
        // otherwise in the user's Documents folder.
        const QString pasta = atual.absoluteDir().exists() && !m_text1->text().trimmed().isEmpty()
            ? atual.absolutePath()
            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const platform::OpenFileAnswer resposta
            = Dialogs::openFile({QStringLiteral("Escolha o documento a enviar"),
                                 QStringLiteral("Documentos PDF|*.pdf|Todos os arquivos|*"), pasta});
        if (!resposta.cancelled && !resposta.fileName.isEmpty())
            escolheDocumento(resposta.fileName);
    });
}

void frmMEnvio::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* dados = event->mimeData();
    // Accepting on enter is what allows the drop. Only drags whose first URL is a local file are
    // accepted.
    if (dados->hasUrls() && !dados->urls().isEmpty() && dados->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void frmMEnvio::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    // Of several dropped files, only the first becomes the document.
    escolheDocumento(urls.first().toLocalFile());
    event->acceptProposedAction();
}

// ---- "Adicionar" ----------------------------------------------------------

void frmMEnvio::avisa(const QString& texto, QWidget* foco)
{
    // The box comes first; focus then moves to the control the message is about, when one is
    // given.
    Dialogs::messageBox(texto, core::kSistema, Icon::Exclamation);
    if (foco)
        foco->setFocus();
}

void frmMEnvio::focaControle(const QString& controle)
{
    // Maps the control names that validation may report to widgets. "cboCarteira" stands for the
    // company selector. Any other name leaves focus where it is.
    const std::pair<const char*, QWidget*> controles[] = {{"cboCarteira", m_cboCliente},
                                                          {"txtDescricao", m_txtDescricao},
                                                          {"dtpAtivacao", m_dtpAtivacao},
                                                          {"dtpExpiracao", m_dtpExpiracao},
                                                          {"txtPasta", m_txtPasta}};
    for (const auto& [nome, widget] : controles)
        if (controle == QLatin1String(nome))
            widget->setFocus();
}

// What the record does not check: the document itself, a readable amount,
// a due date for a payment and the addresses of an address list.
bool frmMEnvio::conferenciaPrevia(const QString& caminho, double& valor)
{
    const QString nome = platform::fileNameOf(caminho);
    // Checks run in this order: empty path, missing file, forbidden type by file name, amount, due
    // date, addresses. The first failure stops the check and moves focus to its control.
    if (caminho.isEmpty()) {
        avisa(QStringLiteral("Escolha o documento a ser enviado!"), m_text1);
        return false;
    }
    if (!QFileInfo(caminho).isFile()) {
        avisa(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(caminho) + QStringLiteral(" não existe!"),
              m_text1);
        return false;
    }
    core::DocumentoAtual tipo;
    tipo.setTipo(nome);
    if (tipo.tipoDesc() == QLatin1String("Proibido")) {
        avisa(QStringLiteral("Arquivos do tipo ") + tipo.tipo() + QStringLiteral(" não podem ser enviados!"), m_text1);
        return false;
    }
    // Same test as the frame's visibility: type code 0 with an item selected.
    const bool pagamento = m_cboTipoDoctos->currentData().toInt() == 0 && m_cboTipoDoctos->currentIndex() >= 0;
    const auto lido = valorDigitado(m_txtValor->text());
    if (pagamento && !lido) {
        avisa(QStringLiteral("Valor inválido para o arquivo ") + nome + QStringLiteral("!"), m_txtValor);
        return false;
    }
    if (pagamento && !m_dtpVencimento->temData()) {
        avisa(QStringLiteral("Informe a data de vencimento para o arquivo ") + nome + QStringLiteral("!"),
              m_dtpVencimento);
        return false;
    }
    if (modoAviso() == ListaEnderecos && m_txtEmails->text().trimmed().isEmpty()) {
        avisa(QStringLiteral("Informe os endereços de e-mail do aviso para o arquivo ") + nome + QStringLiteral("!"),
              m_txtEmails);
        return false;
    }
    // valor is written only on success, and is 0 for every non-payment type even when the amount
    // box holds a number.
    valor = pagamento ? lido.value_or(0) : 0;
    return true;
}

// The record from the fields, validated; on failure its message in a box
// and the focus on the control it names.
bool frmMEnvio::preencheRegistro(const QString& nome, double valor)
{
    core::classAmbiente& a = core::ambienteAtual();
    publishing::classEnviar& e = a.Enviar;
    // The record is used in a Try/Validado/Catch sequence: Try first, then the values are filled,
    // Validar checks them, and on refusal Catch delivers the message.
    e.Try();
    e.setTipoArquivo(
        static_cast<qint16>(m_cboTipoDoctos->currentIndex() >= 0 ? m_cboTipoDoctos->currentData().toInt() : 2));
    e.setDescricao(m_txtDescricao->text());
    e.setAtivacao(textoDaData(m_dtpAtivacao));
    e.setExpiracao(textoDaData(m_dtpExpiracao));
    e.setVencimento(textoDaData(m_dtpVencimento));
    e.setValor(valor);
    // Line breaks are stored as CRLF.
    e.setObservacao(m_txtObs->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    for (qint32 id : m_cboCliente->marcadas())
        e.AddCliente(id);
    // Each notice mode becomes one Avisar call: all contacts is the only mode passing true, and
    // only the address list passes addresses.
    switch (modoAviso()) {
    case SemAviso:
        e.Avisar(false, std::nullopt, true);
        break;
    case ContatoPrincipal:
        e.Avisar(false);
        break;
    case TodosContatos:
        e.Avisar(true);
        break;
    case ListaEnderecos:
        e.Avisar(false, m_txtEmails->text().trimmed());
        break;
    }
    a.pasta = m_txtPasta->text().trimmed();
    // The one refusal that names no control is the missing folder.
    a.ControleValidacao = QStringLiteral("txtPasta");
    e.Validar(nome, a.pasta, a.ControleValidacao);
    if (e.Validado())
        return true;
    QString mensagem;
    e.Catch(mensagem);
    avisa(mensagem.trimmed());
    focaControle(a.ControleValidacao);
    return false;
}

void frmMEnvio::cmdEnviar_Click()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("cmdEnviar_Click"));
    trap([&] {
        // No document is queued while a publication runs.
        if (g_publicando) {
            avisa(kOutraPublicacao);
            return;
        }
        // The path is turned back to '/' separators, undoing escolheDocumento's native form.
        const QString caminho = QDir::fromNativeSeparators(m_text1->text().trimmed());
        double valor = 0;
        if (!conferenciaPrevia(caminho, valor) || !preencheRegistro(platform::fileNameOf(caminho), valor))
            return;
        core::classAmbiente& a = core::ambienteAtual();
        // The folder is saved only after the record is valid, so Form_Load offers it next time.
        core::Settings::write(core::Chave::mEnvio::Pasta, a.pasta);
        bool enfileirado = false;
        {
            // The queued title is the document's own name.
            const core::DocumentoGuardado guardado(a);
            // setTitulo takes a non-const reference, so the empty title needs a named variable.
            QString semTitulo;
            a.setTitulo(semTitulo);
            a.LimpaListaArquivos();
            a.AddListaArquivos(caminho);
            // The braces end guardado's lifetime right after Enfileirar, before its result is
            // checked.
            enfileirado = a.Enfileirar();
        }
        if (!enfileirado) {
            avisa(a.Erro());
            return;
        }
        m_text1->clear();
        // On success the path box is cleared and the grid reloads with its last row, the new
        // document, selected.
        recarregaFila(INT_MAX);
    });
}

// ---- "Remover" ------------------------------------------------------------

void frmMEnvio::Command1_Click()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("Command1_Click"));
    trap([&] {
        const QModelIndex atual = m_grdFila->currentIndex();
        const int linha = atual.isValid() ? atual.row() : -1;
        // Row indexes count from 0 over records only; no selection or a row beyond the records is
        // refused with a message.
        if (linha < 0 || linha >= quantidadeRegistros()) {
            avisa(QStringLiteral("Selecione na lista o documento a remover!"), m_grdFila);
            return;
        }
        const QStringList& registro = m_fila[linha];
        const QString pergunta = QStringLiteral("Remover o documento ") + registro.value(Campo::Titulo)
            + QStringLiteral(" da fila de envio?\r\nA cópia guardada na fila será apagada.");
        if (Dialogs::messageBox(pergunta, core::kSistema, Icon::Question, platform::Buttons::YesNo)
            != platform::Answer::Yes)
            return;
        // The queue entry is removed by its copy field, the same key MostraLinha uses to find the
        // stored record.
        if (!core::ambienteAtual().RemoveDaFila(registro.value(Campo::Copia))) {
            avisa(core::ambienteAtual().Erro());
            return;
        }
        // Reloads with the same row index, clamped. Removing row 3 of 4 records selects row 2, the
        // new last one.
        recarregaFila(linha);
    });
}

// ---- "Enviar" -------------------------------------------------------------

bool frmMEnvio::passoSessao()
{
    core::classAmbiente& a = core::ambienteAtual();
    if (a.Logado())
        return true;
    // Opens the login window and checks the session again afterwards, whatever that window did.
    frmMonitor::abreLogin(this);
    if (a.Logado())
        return true;
    avisa(kSemSessao);
    return false;
}

void frmMEnvio::suEnviar()
{
    // A run already in this window ignores the command; g_publicando catches a run from another
    // window of this program.
    if (m_envio)
        return;
    if (g_publicando) {
        avisa(kOutraPublicacao);
        return;
    }
    const QString pasta = m_txtPasta->text().trimmed();
    if (pasta.isEmpty()) {
        avisa(QStringLiteral("Informe a pasta do portal em que os documentos serão publicados!"), m_txtPasta);
        return;
    }
    if (!passoSessao())
        return;
    const publishing::FilaEnvio::Leitura leitura = core::ambienteAtual().RegistrosDaFila();
    // Damaged lines stop the whole publication, not only those lines.
    if (leitura.erro || !leitura.danificadas.isEmpty()) {
        avisa(leitura.erro ? QStringLiteral("Problemas ao carregar a fila!")
                           : QStringLiteral("A fila de envio tem linhas danificadas; para não enviar um documento "
                                            "duas vezes, nada foi enviado. Corrija ou apague o arquivo %1.")
                                 .arg(publishing::FilaEnvio::kIndice));
        return;
    }
    if (leitura.registros.isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Não há documentos na fila de envio!"), core::kSistema, Icon::Information);
        return;
    }
    // One publication of the queue at a time among all the programs of the
    // user (the daemon's windows and every capture's): two would publish
    // the same documents twice.
    QDir().mkpath(core::Folders::queue());
    // QLockFile is released by its destructor, so the lock is held until suEnviar returns, which
    // is after publicaFila has finished. tryLock(0) makes one attempt and does not wait.
    QLockFile trava(core::Folders::queue() + QStringLiteral("/envio.lock"));
    trava.setStaleLockTime(0);
    if (!trava.tryLock(0)) {
        avisa(kOutraPublicacao);
        return;
    }
    // The folder is saved only once the publication is certain to start.
    core::Settings::write(core::Chave::mEnvio::Pasta, pasta);
    publicaFila(leitura.registros);
}

void frmMEnvio::publicaFila(const publishing::TabelaFila& registros)
{
    core::classAmbiente& a = core::ambienteAtual();
    // The run lives on this function's stack; publica returns only when it ends. m_envio and
    // g_publicando are set for exactly that span and are read by podeFechar, suEnviar and
    // cmdEnviar_Click.
    EnvioDaFila envio(m_txtPasta->text().trimmed());
    m_envio = &envio;
    g_publicando = true;
    habilitaAcoes(false);
    m_lstLog->clear();
    connect(&envio, &EnvioDaFila::documentoIniciado, this, [this](int numero, int total, const QString& titulo) {
        m_iblDocumento->setText(QStringLiteral("Enviando %1 de %2: %3").arg(numero).arg(total).arg(titulo));
        m_iblEtapa->clear();
        m_pbEnvio->setRange(0, 100);
        m_pbEnvio->setValue(0);
    });
    connect(&envio, &EnvioDaFila::progresso, this, [this](qint32 enviados, qint32 total) {
        // An upload of unknown size (total 0) gets range 0..1 with value 1, a full bar; otherwise
        // the bar follows sent bytes over total.
        m_pbEnvio->setRange(0, std::max(total, 1));
        m_pbEnvio->setValue(total > 0 ? enviados : 1);
    });
    connect(&envio, &EnvioDaFila::linha, this, &frmMEnvio::acrescentaLog);
    connect(&envio, &EnvioDaFila::etapa, m_iblEtapa, &QLabel::setText);

    const EnvioDaFila::Resultado r = envio.publica(registros);

    m_envio = nullptr;
    g_publicando = false;
    if (r.publicados > 0)
        a.GuardaPublicados(r.ids.join(QStringLiteral("*")));
    m_iblDocumento->setText(QStringLiteral("Envio concluído: %1 publicado(s), %2 na fila")
                                .arg(r.publicados)
                                .arg(r.falhas.size() + r.naoTentados));
    m_iblEtapa->clear();
    habilitaAcoes(true);
    // The grid is reloaded after the run, since published documents have left the queue.
    recarregaFila(-1);
    QStringList falhas;
    for (const EnvioDaFila::Falha& f : r.falhas)
        falhas << f.titulo + QStringLiteral(": ") + f.motivo;
    mostraFimDoEnvio(r.publicados, r.naoTentados, falhas);
    // A close asked for during the publication happens now that it stopped.
    if (m_fecharAoFim)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void frmMEnvio::mostraFimDoEnvio(int publicados, int naoTentados, const QStringList& falhas)
{
    QString texto = QStringLiteral("%1 documento(s) publicado(s).").arg(publicados);
    if (!falhas.isEmpty())
        texto += QStringLiteral("\r\n\r\nNão foram publicados e continuam na fila de envio:\r\n")
            + falhas.join(QStringLiteral("\r\n"));
    if (naoTentados > 0)
        texto += QStringLiteral("\r\n\r\nO envio foi interrompido; %1 documento(s) não enviados continuam na fila.")
                     .arg(naoTentados);
    // For example, 3 published, 1 failure and 2 not tried give three paragraphs and the warning
    // icon; the information icon is used only when nothing stayed queued.
    const bool tudo = falhas.isEmpty() && naoTentados == 0;
    Dialogs::messageBox(texto, core::kSistema, tudo ? Icon::Information : Icon::Exclamation);
}

void frmMEnvio::acrescentaLog(const QString& texto, bool falha)
{
    auto* item = new QListWidgetItem(texto, m_lstLog);
    if (falha)
        item->setForeground(QColor(0xB0, 0x00, 0x00));
    m_lstLog->scrollToBottom();
}

void frmMEnvio::habilitaAcoes(bool habilitado)
{
    // These are the same names montaDocumento gave the document buttons.
    for (const char* nome : {"cmdDocto", "cmdEnviar", "Command1"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(nome)))
            b->setEnabled(habilitado);
    // The send command is disabled both as an action and as its bar button.
    if (QAction* acao = m_comandos->action(QStringLiteral("keyEnviar")))
        acao->setEnabled(habilitado);
    if (QPushButton* b = m_comandos->button(QStringLiteral("cmdSalvar")))
        b->setEnabled(habilitado);
}

// ---- Closing --------------------------------------------------------------

// During a publication the window closes only once it has stopped: asked
// (or, for the program's exit request, told) to stop, it finishes the
// document in hand and closes after the closing message.
bool frmMEnvio::podeFechar(bool perguntar)
{
    // With no run the window may close at once; with a stop already requested every further
    // request is refused silently.
    if (!m_envio)
        return true;
    if (m_fecharAoFim)
        return false;
    if (perguntar) {
        const QString pergunta
            = QStringLiteral("Há uma publicação em andamento.\r\nInterromper o envio? O documento que está sendo "
                             "enviado será concluído e os demais continuarão na fila.");
        if (Dialogs::messageBox(pergunta, core::kSistema, Icon::Question, platform::Buttons::YesNo)
            != platform::Answer::Yes)
            return false;
    }
    // The answer may come after the run ended.
    if (m_envio) {
        m_envio->pedeParada();
        m_fecharAoFim = true;
        return false;
    }
    return true;
}

void frmMEnvio::reject()
{
    // Escape and the close button reach here; the dialog closes only when podeFechar allows it.
    if (podeFechar(true))
        QDialog::reject();
}

void frmMEnvio::closeEvent(QCloseEvent* event)
{
    // The user is asked only for a close they asked for; the program's exit request stops the run
    // without a question.
    if (!podeFechar(!core::bEncerrar)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace zv::windows
