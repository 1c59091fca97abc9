/*
 * Runs the service monitor: a fixed-size window whose toolbar commands all go through
 * tbPrincipal_ButtonClick, a log-off check box, and two timers started at construction, one
 * refreshing the caption from the session every kLoginMs and one polling the exit request every
 * kSairMs. The consultation, multiple-sending and backup operations first pass passoSessao, which
 * may open the login window, and end with fimDeOperacao, which logs off a session whose TLogin is
 * 0. The windows it opens come from one process-wide Janelas set that tests can replace. EmUso
 * counts running handlers, so an exit request seen while a modal window is open sets
 * m_fechaPendente and the close is queued once the outermost handler returns. Closing stops both
 * timers and logs off when the check box is ticked.
 */
#include "windows/frmMonitor.h"

#include "core/ErrorTrap.h"
#include "core/Globals.h"
#include "core/PedidoEncerramento.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "platform/ProcessLauncher.h"
#include "platform/SpecialFolders.h"
#include "transport/PedidoURL.h"
#include "transport/PortalAddress.h"
#include "ui/CommandBar.h"
#include "ui/Images.h"
#include "ui/Twips.h"
#include "ui/WidgetDialogs.h"
#include "ui/WindowFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QToolBar>
#include <QScreen>
#include <QVBoxLayout>

namespace zv::windows {

namespace {

// Used both as the window's object name and as the object every ErrorTrap reports a failing
// procedure under.
const QString kObjeto = QStringLiteral("frmMonitor");

// A function-local static, so the set is built on first use; it is shared by every Monitor in the
// process, and usaJanelas assigns into it.
frmMonitor::Janelas& janelas()
{
    static frmMonitor::Janelas j = frmMonitor::janelasPadrao();
    return j;
}

QList<ui::Command> comandosMonitor()
{
    // The keys here are the ones tbPrincipal_ButtonClick dispatches on; only "keySair" has the
    // fifth field filled.
    return {
        {QStringLiteral("keyBackup"),
         QStringLiteral("Backup"),
         QStringLiteral("Faz cópia de segurança dos arquivos Enviados"),
         QStringLiteral("Backup"),
         {}},
        {QStringLiteral("keyConsulta"),
         QStringLiteral("Consulta"),
         QStringLiteral("Faz consulta de documentos enviados"),
         QStringLiteral("Consulta"),
         {}},
        {QStringLiteral("keyAtualiza"), QStringLiteral("Atualiza"), {}, QStringLiteral("Atualiza"), {}},
        {QStringLiteral("keyMultiplos"),
         QStringLiteral("Multiplos"),
         QStringLiteral("Faz multiplos envios de documentos"),
         QStringLiteral("Multiplos"),
         {}},
        {QStringLiteral("keySair"), QStringLiteral("Sair"), QStringLiteral("Fecha janela do monitor de serviços"),
         QStringLiteral("Sair"), QStringLiteral("cmdSair")},
    };
}

// Design size of the window, in twips.
constexpr int kLarguraTwips = 6600;
// Turned into the fixed pixel size in the constructor, each axis converted on its own.
constexpr int kAlturaTwips = 3600;

} // namespace

class frmMonitor::EmUso {
public:
    explicit EmUso(frmMonitor* janela)
        : m_janela(janela)
        , m_dono(janela)
    {
        // Nested handlers each add one, so the count is the depth of handlers still on the stack.
        ++m_janela->m_emUso;
    }
    ~EmUso()
    {
        // Only the last handler to end acts, and it queues the close instead of calling it, so the
        // window is released after that handler's stack has unwound; e.g. Sair fires while the
        // consultation window is open, sets m_fechaPendente, and the close runs after
        // tbPrincipal_ButtonClick returns.
        if (--m_janela->m_emUso == 0 && m_janela->m_fechaPendente)
            QMetaObject::invokeMethod(m_janela, &QWidget::close, Qt::QueuedConnection);
    }
    // Not copyable: a copy would decrement m_emUso a second time and could queue the close while a
    // handler still runs.
    EmUso(const EmUso&) = delete;
    EmUso& operator=(const EmUso&) = delete;

private:
    frmMonitor* m_janela;
    ui::BoxOwner m_dono;
};

void frmMonitor::usaJanelas(const Janelas& j)
{
    // A set with at least one function replaces the current one whole, so the members left out
    // stay empty; a set with none restores janelasPadrao().
    janelas() = (j.login || j.consulta || j.cor || j.envio) ? j : janelasPadrao();
}

void frmMonitor::abreLogin(QWidget* pai)
{
    // Goes through the shared set, so a login replaced by a test also reaches the other windows
    // that open the login this way.
    janelas().login(pai);
}

frmMonitor::frmMonitor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kObjeto);
    setWindowTitle(QStringLiteral("Monitor de serviços"));
    setFont(ui::windowFont(8));
    setWindowIcon(ui::Images::application());

    auto* layout = new QVBoxLayout(this);
    // No margin left or top, so the toolbar sits in the corner; 8 pixels right and bottom keep the
    // footer off the edge.
    layout->setContentsMargins(0, 0, 8, 8);
    m_comandos = new ui::CommandBar(comandosMonitor(), QStringLiteral("tbPrincipal"), this);
    m_comandos->toolbar()->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; }"));
    layout->addWidget(m_comandos, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    auto* rodape = new QHBoxLayout;
    m_chkLogOff = new QCheckBox(QStringLiteral("Fazer logoff ao sair"), this);
    m_chkLogOff->setObjectName(QStringLiteral("chkLogOff"));
    QPalette azul = m_chkLogOff->palette();
    azul.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    m_chkLogOff->setPalette(azul);
    rodape->addSpacing(12);
    rodape->addWidget(m_chkLogOff);
    rodape->addStretch(1);
    layout->addLayout(rodape);
    // In the plain presentation the frame holds the one "Sair" button; it
    // sits at the bottom right, where the toolbar's room is not needed.
    layout->removeWidget(m_comandos);
    auto* topo = new QHBoxLayout;
    topo->addWidget(m_comandos->toolbar(), 0, Qt::AlignLeft | Qt::AlignTop);
    layout->insertLayout(0, topo);
    rodape->addWidget(m_comandos->fraBotoes(), 0, Qt::AlignRight | Qt::AlignBottom);
    // The toolbar and the button frame now belong to this window's layouts, which reparent them,
    // so hiding the bar widget itself leaves them shown.
    m_comandos->hide();
    connect(m_comandos, &ui::CommandBar::commandTriggered, this, &frmMonitor::tbPrincipal_ButtonClick);

    setFixedSize(ui::Twips::toPixelsX(kLarguraTwips, this), ui::Twips::toPixelsY(kAlturaTwips, this));

    m_trmLogin.setInterval(kLoginMs);
    m_tmrSair.setInterval(kSairMs);
    // Failures of the periodic refresh are swallowed, so the timer never raises an error box every
    // five seconds.
    connect(&m_trmLogin, &QTimer::timeout, this, [this] { core::ignoreFailures([this] { VerificaLogin(); }); });
    connect(&m_tmrSair, &QTimer::timeout, this, &frmMonitor::Sair);
    // Called from the constructor, so the caption is set and both timers run before the window is
    // first shown.
    Form_Load();
}

frmMonitor::~frmMonitor() = default;

void frmMonitor::Form_Load()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("Form_Load"));
    trap([&] { VerificaLogin(); });
    trap([&] { aplicaEstilo(); });
    trap([&] { m_trmLogin.start(); });
    trap([&] { m_tmrSair.start(); });
}

void frmMonitor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show centres the window; later shows keep wherever the user moved it.
    if (m_carregado)
        return;
    m_carregado = true;
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void frmMonitor::aplicaEstilo()
{
    m_comandos->applyColourCheck();
}

QString frmMonitor::legenda(bool logado)
{
    QString texto = QStringLiteral("Monitor ") + core::kSistema;
    // Without an environment the user part is left out, so the caption reads "Monitor " plus the
    // system name alone.
    if (logado && core::haAmbiente())
        texto += QStringLiteral(" [") + core::ambienteAtual().Usuario() + QLatin1Char(']');
    return texto;
}

void frmMonitor::mostraSessao(bool logado)
{
    setWindowTitle(legenda(logado));
    // The log-off choice is offered only while there is a session to end.
    m_chkLogOff->setVisible(logado);
}

bool frmMonitor::VerificaLogin()
{
    const bool logado = core::ambienteAtual().Logado();
    mostraSessao(logado);
    return logado;
}

void frmMonitor::Sair()
{
    // What this poll reports does not wait for the person: the window goes on
    // closing, and the same report of several windows shows once.
    platform::ModelessBoxes semEspera;
    core::ErrorTrap trap(kObjeto, QStringLiteral("Sair"));
    // A value that is no number fails the comparison, which counts as the request.
    if (!core::bEncerrar && trap.test([] { return core::encerramentoPedido(); }))
        core::bEncerrar = true;
    if (!core::bEncerrar)
        return;
    // The children go before the Monitor, so none is left with a released parent.
    trap([&] { fechaJanelasFilhas(); });
    // A handler of this window still running (a modal window just closed
    // under it) ends first; the window closes right after.
    if (m_emUso > 0)
        m_fechaPendente = true;
    else
        trap([&] { close(); });
}

bool frmMonitor::encerrando() const
{
    return m_fechaPendente || core::bEncerrar;
}

// The windows and boxes this one opened end with it, without asking, so
// that nothing of the program stays open after the exit request. The
// innermost goes first.
void frmMonitor::fechaJanelasFilhas()
{
    const QList<QDialog*> filhas = findChildren<QDialog*>();
    for (auto it = filhas.crbegin(); it != filhas.crend(); ++it)
        if ((*it)->isVisible())
            (*it)->QDialog::done(QDialog::Rejected);
}

void frmMonitor::PedeEncerrar()
{
    // Only raises the flag; the next Sair tick, within kSairMs, closes the windows.
    core::bEncerrar = true;
}

void frmMonitor::tbPrincipal_ButtonClick(const QString& key)
{
    // Held for the whole dispatch, so a close asked while any command runs waits until it returns;
    // an unknown key does nothing.
    EmUso uso(this);
    core::ErrorTrap trap(kObjeto, QStringLiteral("tbPrincipal_ButtonClick"));
    if (key == QLatin1String("keyBackup"))
        trap([&] { suBackup(); });
    else if (key == QLatin1String("keyMultiplos"))
        trap([&] { suMultiplos(); });
    else if (key == QLatin1String("keyConsulta"))
        trap([&] { suConsulta(); });
    else if (key == QLatin1String("keySair"))
        trap([&] { close(); });
    else if (key == QLatin1String("keyAtualiza"))
        trap([&] { Atualiza(); });
}

void frmMonitor::Atualiza()
{
    const QString programa = platform::siblingProgram(platform::kUpdaterProgram);
    // The updater starts detached and minimised; a launch failure becomes a Failure that the
    // caller's trap reports.
    if (const auto falha
        = platform::ProcessLauncher::startDetached(programa, {}, platform::WindowState::MinimisedFocused))
        throw platform::Failure(falha->number, falha->description);
}

bool frmMonitor::passoSessao(const QString& procedimento, const QString& recusa)
{
    core::ErrorTrap trap(kObjeto, procedimento);
    bool logado = false;
    trap([&] { logado = core::ambienteAtual().Logado(); });
    if (logado)
        return true;
    trap([&] { janelas().login(this); });
    // An exit request that arrived while the login window was open ends the step without the
    // refusal box.
    if (encerrando())
        return false;
    trap([&] { logado = core::ambienteAtual().Logado(); });
    if (logado) {
        trap([&] { mostraSessao(true); });
        return true;
    }
    trap([&] { platform::Dialogs::messageBox(recusa, core::kSistema, platform::Icon::Exclamation); });
    // The check box follows the session, and there is none after a refusal.
    trap([&] { m_chkLogOff->hide(); });
    return false;
}

// A session not meant to outlive the operation ends with it.
void frmMonitor::fimDeOperacao(const QString& procedimento)
{
    core::ErrorTrap trap(kObjeto, procedimento);
    // A session with TLogin 0 ends here and the caption drops the user; any other session is kept
    // for later operations.
    if (trap.test([&] { return core::ambienteAtual().TLogin() == 0; })) {
        trap([&] { core::ambienteAtual().LogOff(); });
        trap([&] { mostraSessao(false); });
    }
}

void frmMonitor::suConsulta()
{
    const QString nome = QStringLiteral("suConsulta");
    if (!passoSessao(nome, QStringLiteral("Não é possível abrir a tela de consulta sem estar logado!")))
        return;
    core::ErrorTrap trap(kObjeto, nome);
    // Iniciar and Finalizar bracket the modal consultation window.
    trap([&] { core::ambienteAtual().Consulta_Iniciar(); });
    trap([&] { janelas().consulta(this); });
    trap([&] { core::ambienteAtual().Consulta_Finalizar(); });
    fimDeOperacao(nome);
}

void frmMonitor::suMultiplos()
{
    const QString nome = QStringLiteral("suMultiplos");
    if (!passoSessao(nome, QStringLiteral("Não é possível abrir a tela de Multiplos Envios sem estar logado!")))
        return;
    core::ErrorTrap trap(kObjeto, nome);
    // No parent, so this window is not among the children fechaJanelasFilhas closes, and
    // fimDeOperacao runs as soon as the call returns.
    trap([&] { janelas().envio(nullptr); });
    fimDeOperacao(nome);
}

void frmMonitor::suBackup()
{
    const QString nome = QStringLiteral("suBackup");
    if (!passoSessao(nome, QStringLiteral("Não é possível abrir a tela de backup sem esta logado!")))
        return;
    core::ErrorTrap trap(kObjeto, nome);
    trap([&] {
        platform::Dialogs::messageBox(QStringLiteral("A ferramenta de Backup estará disponível em breve!"),
                                      core::kSistema, platform::Icon::Information);
    });
    fimDeOperacao(nome);
    // The caption follows the session as it is after the announcement.
    trap([&] { VerificaLogin(); });
}

void frmMonitor::AbreRelatorio()
{
    EmUso uso(this);
    core::ErrorTrap trap(kObjeto, QStringLiteral("AbreRelatorio"));
    trap([&] {
        const core::SessaoPortal& s = core::ambienteAtual().sessao();
        // The report address carries the office and login IDs of the current session as numeric
        // query fields.
        const QString endereco
            = transport::PedidoURL(transport::portalBaseUrl() + QStringLiteral("printer/relatorio.asp"))
                  .numero(QStringLiteral("asp_contador"), s.lngID_Contador)
                  .numero(QStringLiteral("asp_id_admin"), s.lngLogin_ID)
                  .url();
        // When the desktop cannot open the address, it is reported as file-not-found with the
        // address as text.
        if (!platform::Dialogs::openWithDesktop(endereco))
            throw platform::Failure(platform::kErrFileNotFound, endereco);
    });
}

// Every key press typed into the window that no control takes (the window
// has no text fields) travels up to it, once, whichever control has focus.
void frmMonitor::keyPressEvent(QKeyEvent* event)
{
    // The text goes to the sequence check before the base handler, which still handles keys such
    // as Escape.
    teclaDigitada(event->text());
    QDialog::keyPressEvent(event);
}

void frmMonitor::teclaDigitada(const QString& texto)
{
    core::ignoreFailures([&] {
        if (texto.isEmpty())
            return;
        // Keeps only the last characters, lowercased, as many as the sequence has; typing
        // "xTavrik" leaves "tavrik" after the last key and matches.
        m_teclas = (m_teclas + texto.toLower()).right(kSequenciaCor.size());
        if (m_teclas != kSequenciaCor)
            return;
        // Cleared so the next keys must spell the whole sequence again.
        m_teclas.clear();
        EmUso uso(this);
        janelas().cor(this);
        // Reapplied after the colour window returns, so its choice shows on the buttons.
        aplicaEstilo();
    });
}

void frmMonitor::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmMonitor::Form_Unload()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("Form_Unload"));
    // Stopped first, so no poll or refresh runs against a window that is closing.
    m_trmLogin.stop();
    m_tmrSair.stop();
    if (trap.test([&] { return m_chkLogOff->isChecked(); }))
        trap([&] { core::ambienteAtual().LogOff(); });
    // Closing more than once (the close box after an exit request) logs off once.
    m_chkLogOff->setChecked(false);
}

void frmMonitor::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, QColor(0xE8, 0xF0, 0xFA));
    fundo.setColorAt(1, QColor(0xC4, 0xD6, 0xEE));
    p.fillRect(rect(), fundo);
    // The image is a square half the window's height, 24 pixels from the right edge and centred
    // vertically; for a window 240 pixels high it is 120 square, from y 60 to 180.
    const int lado = height() / 2;
    const QRect figura(width() - lado - 24, (height() - lado) / 2, lado, lado);
    p.setOpacity(0.85);
    ui::Images::application().paint(&p, figura);
    p.setOpacity(1);
    p.setPen(QColor(0x1F, 0x3A, 0x68));
    p.setFont(ui::windowFont(12, true));
    // The two text lines sit left of the image and are narrower by its side plus 48 pixels, so the
    // text never runs under it.
    p.drawText(QRect(16, height() / 2 - 8, width() - lado - 48, 28), Qt::AlignLeft | Qt::AlignVCenter, core::kSistema);
    p.setFont(ui::windowFont(8));
    p.drawText(QRect(16, height() / 2 + 20, width() - lado - 48, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Monitor de serviços"));
    // The base paint runs after the background, so the child widgets draw on top of it.
    QDialog::paintEvent(event);
}

} // namespace zv::windows
