/*
 * A dialog that copies the office's active publications into a folder the user picks. suBackup
 * refuses to start while a backup runs or when no one is logged in, and asks for the folder
 * through escolhePasta. copiaPara lists and copies the publications with core::BackupPublicacoes,
 * passing callbacks that drive the two progress bars and check for a stop. While copiaPara runs,
 * an EmCurso guard holds m_emCurso; reject and closeEvent then only set m_pararPedido, and the
 * close is queued again once the final message has been shown. A timer closes the window when the
 * program-wide exit flag is set.
 */
#include "windows/frmBackup.h"

#include "core/BackupPublicacoes.h"
#include "core/ErrorTrap.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "transport/PortalAddress.h"
#include "ui/CommandBar.h"
#include "ui/Images.h"
#include "ui/Twips.h"
#include "ui/WindowFont.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace zv::windows {

namespace {

using platform::Dialogs;
using platform::Icon;

// Used both as the dialog's object name and as the location reported by each ErrorTrap.
const QString kObjeto = QStringLiteral("frmBackup");
const QString kBackup = QStringLiteral("keyBackup");
const QString kSair = QStringLiteral("keySair");

// The keys kBackup and kSair are what tbBotoes_ButtonClick compares; the last field names the
// plain button, and habilitaBackup finds the Backup one as "cmdBackup".
QList<ui::Command> comandosDaJanela()
{
    return {
        {kBackup, QStringLiteral("Backup"), QStringLiteral("Inicia Backup de arquivos "), QStringLiteral("Backup"),
         QStringLiteral("cmdBackup")},
        {kSair, QStringLiteral("Sair"), QStringLiteral("Fecha Backup"), QStringLiteral("Sair"),
         QStringLiteral("cmdSair")},
    };
}

QLabel* rotulo(const QString& nome, const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nome);
    return l;
}

QProgressBar* barra(const QString& nome, QWidget* parent)
{
    auto* b = new QProgressBar(parent);
    b->setObjectName(nome);
    // A percent scale; mostraTotal later replaces the total bar's range with the document count.
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

// While it lives the window counts as busy with a backup.
class EmCurso {
public:
    // Sets the flag on construction and clears it in the destructor, so the flag drops on any
    // return or exception out of copiaPara.
    explicit EmCurso(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~EmCurso() { m_flag = false; }
    // Not copyable, because a copy's destructor would clear the flag when the copy dies rather
    // than when the guard's scope ends.
    EmCurso(const EmCurso&) = delete;
    EmCurso& operator=(const EmCurso&) = delete;

private:
    bool& m_flag;
};

// Design width of the window, in twips.
constexpr int kLarguraTwips = 7200;

} // namespace

frmBackup::frmBackup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kObjeto);
    setFont(ui::windowFont(8));
    setWindowIcon(ui::Images::application());
    montaControles();
    connect(m_comandos, &ui::CommandBar::commandTriggered, this, &frmBackup::tbBotoes_ButtonClick);
    // The program's exit request closes every window it has open, this one too.
    m_encerrar.setInterval(kEncerrarMs);
    connect(&m_encerrar, &QTimer::timeout, this, [this] {
        if (core::bEncerrar)
            close();
    });
    m_encerrar.start();
    Form_Load();
}

frmBackup::~frmBackup() = default;

void frmBackup::montaControles()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(8);

    m_iblTexto = rotulo(QStringLiteral("iblTexto"), kBanner, this);
    m_iblTexto->setAlignment(Qt::AlignCenter);
    m_iblTexto->setWordWrap(true);
    m_iblTexto->setAutoFillBackground(true);
    QPalette branco = m_iblTexto->palette();
    branco.setColor(QPalette::Window, Qt::white);
    branco.setColor(QPalette::WindowText, Qt::black);
    m_iblTexto->setPalette(branco);
    m_iblTexto->setContentsMargins(12, 14, 12, 14);
    m_iblTexto->setFont(ui::windowFont(9, true));
    layout->addWidget(m_iblTexto);

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line1);

    auto* grade = new QGridLayout;
    grade->setContentsMargins(12, 4, 12, 4);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(10);
    m_pbBackup = barra(QStringLiteral("pbBackup"), this);
    m_progressBar1 = barra(QStringLiteral("ProgressBar1"), this);
    grade->addWidget(rotulo(QStringLiteral("ibl"), QStringLiteral("Arquivo"), this), 0, 0);
    grade->addWidget(m_pbBackup, 0, 1);
    grade->addWidget(rotulo(QStringLiteral("Label1"), QStringLiteral("Total"), this), 1, 0);
    grade->addWidget(m_progressBar1, 1, 1);
    grade->setColumnStretch(1, 1);
    layout->addLayout(grade);
    layout->addStretch(1);

    m_comandos = new ui::CommandBar(comandosDaJanela(), QStringLiteral("tbBotoes"), this);
    auto* rodape = new QHBoxLayout;
    rodape->setContentsMargins(12, 0, 12, 0);
    rodape->addStretch(1);
    rodape->addWidget(m_comandos);
    layout->addLayout(rodape);

    // Only the width is fixed here; Form_Load fixes the height from sizeHint once all the controls
    // exist.
    setFixedWidth(ui::Twips::toPixelsX(kLarguraTwips, this));
}

void frmBackup::Form_Load()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("Form_Load"));
    trap([&] { setWindowTitle(core::kSistema + QStringLiteral(" Backup")); });
    trap([&] { m_urlPortal = transport::portalWwwUrl(); });
    trap([&] { m_comandos->applyColourCheck(); });
    trap([&] { setFixedHeight(sizeHint().height()); });
}

void frmBackup::tbBotoes_ButtonClick(const QString& key)
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("tbBotoes_ButtonClick"));
    if (key == kBackup)
        trap([&] { suBackup(); });
    else if (key == kSair)
        trap([&] { close(); });
}

void frmBackup::suBackup()
{
    // A second Backup command while one runs does nothing.
    if (m_emCurso)
        return;
    if (!core::ambienteAtual().Logado()) {
        Dialogs::messageBox(kSemSessao, core::kSistema, Icon::Exclamation);
        return;
    }
    const QString pasta = escolhePasta();
    if (!pasta.isEmpty())
        copiaPara(pasta);
}

QString frmBackup::escolhePasta()
{
    const QString inicial = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const platform::FolderAnswer resposta = Dialogs::chooseFolder({kTituloPasta, inicial});
    // A cancelled dialog or an empty answer returns empty, which suBackup takes as a reason not to
    // start.
    if (resposta.cancelled || resposta.folder.isEmpty())
        return {};
    const QFileInfo pasta(resposta.folder);
    if (!pasta.isDir()) {
        Dialogs::messageBox(QStringLiteral("A pasta escolhida não existe:\r\n")
                                + QDir::toNativeSeparators(resposta.folder),
                            core::kSistema, Icon::Exclamation);
        return {};
    }
    // An absolute path, so the copy does not depend on the current directory.
    return pasta.absoluteFilePath();
}

void frmBackup::copiaPara(const QString& pasta)
{
    const EmCurso emCurso(m_emCurso);
    // Cleared here so that a stop left over from an earlier run does not cut this one short.
    m_pararPedido = false;
    // Disables the Backup command as a toolbar action and as a button for the length of the run.
    habilitaBackup(false);
    // mostraTotal(0, 0) sets the total bar's range to 0..1 at value 0, and the file bar goes back
    // to 0.
    mostraTotal(0, 0);
    mostraArquivo(0);

    core::BackupPublicacoes backup(core::ambienteAtual());
    QList<core::PublicacaoAtiva> publicacoes;
    QString mensagem;
    bool listadas = false;
    {
        // The busy cursor covers only the listing; its scope ends before any message box can open.
        const platform::BusyCursor ampulheta;
        listadas = backup.lista(publicacoes, mensagem);
    }
    core::ResultadoBackup resultado;
    // A stop asked for during the listing skips the copy, and resultado then stays
    // default-constructed.
    if (listadas && !m_pararPedido) {
        const platform::BusyCursor ampulheta;
        // Three callbacks: progress over the whole list, the percent of the document in hand, and
        // the stop check that reads m_pararPedido.
        resultado = backup.copia(publicacoes, pasta,
                                 {[this](int feitos, int total) { mostraTotal(feitos, total); },
                                  [this](int porcento) { mostraArquivo(porcento); }, [this] { return m_pararPedido; }});
    }
    // Re-enabled before the message box, so the command is usable again once it closes.
    habilitaBackup(true);
    if (!listadas) {
        Dialogs::messageBox(mensagem, core::kSistema, Icon::Exclamation);
    } else {
        const bool tudoCopiado = resultado.falhas == 0 && !resultado.interrompido;
        Dialogs::messageBox(core::BackupPublicacoes::mensagemFinal(resultado, pasta), core::kSistema,
                            tudoCopiado ? Icon::Information : Icon::Exclamation);
    }
    // A close asked for during the backup happens now that it has stopped.
    if (m_pararPedido)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void frmBackup::mostraArquivo(int porcento)
{
    m_pbBackup->setValue(porcento);
    // The bars move while the documents are fetched one by one.
    QCoreApplication::processEvents();
}

void frmBackup::mostraTotal(int feitos, int total)
{
    // std::max keeps the range at least 0..1; a QProgressBar with a 0..0 range shows a busy
    // indicator instead of an empty bar.
    m_progressBar1->setRange(0, std::max(total, 1));
    m_progressBar1->setValue(total > 0 ? feitos : 0);
    // processEvents also delivers Escape and close-box clicks, which is how reject and closeEvent
    // can set m_pararPedido in the middle of a copy.
    QCoreApplication::processEvents();
}

void frmBackup::habilitaBackup(bool habilitado)
{
    if (QAction* a = m_comandos->action(kBackup))
        a->setEnabled(habilitado);
    if (QPushButton* b = m_comandos->button(QStringLiteral("cmdBackup")))
        b->setEnabled(habilitado);
}

// Escape and the close box stop a backup instead of leaving it halfway:
// the document in hand is finished and the window closes after the message.
void frmBackup::reject()
{
    // During a backup only the stop is requested; the dialog stays open until copiaPara closes it.
    if (m_emCurso) {
        m_pararPedido = true;
        return;
    }
    QDialog::reject();
}

void frmBackup::closeEvent(QCloseEvent* event)
{
    if (m_emCurso) {
        m_pararPedido = true;
        // Ignoring the event keeps the window open; copiaPara queues the close after the stop.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace zv::windows
