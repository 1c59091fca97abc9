/*
 * A modal login dialog that collects domain, login and password and authenticates through the
 * shared environment object. Toolbar actions are routed by object name through
 * tbLogin_ButtonClick, and plain buttons are connected straight to their slots; Enter in the
 * password box also tries to log in. suEntrar checks the three fields, calls Autentica, closes on
 * success and clears the password otherwise. closeEvent asks for confirmation when no one is
 * logged in and ends the dialog as Accepted only when a session exists at that moment. reject goes
 * through close, so Escape takes the same path.
 */
#include "windows/frmLogin.h"

#include "core/DialogoSalvarPDF.h"
#include "core/ErrorTrap.h"
#include "core/Globals.h"
#include "core/classAmbiente.h"
#include "platform/DialogService.h"
#include "transport/PortalAddress.h"
#include "ui/CommandBar.h"
#include "ui/Images.h"
#include "ui/Twips.h"
#include "ui/WindowFont.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace zv::windows {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Dialogs;
using platform::Icon;

const QString kObjeto = QStringLiteral("frmLogin");
const QString kSalvar = QStringLiteral("keySalvar");
const QString kEntrar = QStringLiteral("keyEntrar");
const QString kCancelar = QStringLiteral("keyCancelar");

// tbLogin_ButtonClick receives each action's objectName, so the actions must be named by these
// first-field keys; the last field names the plain button that montaControles connects.
QList<ui::Command> comandosDaJanela()
{
    return {
        {kSalvar, QStringLiteral("GERAR PDF"), QStringLiteral("Gera e salva o arquivo PDF no local desejado."),
         QStringLiteral("GerarPDF"), QStringLiteral("cmdSalvar")},
        {kEntrar, QStringLiteral("ENTRAR"), QStringLiteral("Faz autenticação junto ao Zorvelanta."),
         QStringLiteral("Entrar"), QStringLiteral("cmdMultiplos")},
        {kCancelar, QStringLiteral("CANCELAR"), QStringLiteral("Cancela a autenticação e sai."),
         QStringLiteral("Cancelar"), QStringLiteral("cmdSair")},
    };
}

// Shows every character of the password box as "#".
class EstiloSenha : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Any other hint falls back to the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void avisa(const QString& texto, Icon icone)
{
    Dialogs::messageBox(texto, core::kSistema, icone);
}

} // namespace

frmLogin::frmLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(kObjeto);
    setWindowTitle(QStringLiteral("Login"));
    setWindowIcon(ui::Images::application());
    setFont(ui::windowFont(8.25));
    setModal(true);
    montaControles();
    Form_Load();
}

frmLogin::~frmLogin() = default;

void frmLogin::montaControles()
{
    // A white sheet behind every control.
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 10);
    layout->setSpacing(8);

    auto* cabecalho = new QHBoxLayout;
    auto* marca = new QLabel(this);
    marca->setPixmap(ui::Images::application().pixmap(40));
    cabecalho->addWidget(marca, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    m_label4 = new QLabel(QStringLiteral("Você acaba de entrar em uma área restrita."), this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setFont(ui::windowFont(9, true));
    m_label5 = new QLabel(QStringLiteral("Favor digitar seu Domínio, Login e Senha nos campos abaixo."), this);
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_label5->setWordWrap(true);
    for (QLabel* l : {m_label4, m_label5}) {
        l->setAlignment(Qt::AlignCenter);
        textos->addWidget(l);
    }
    cabecalho->addLayout(textos, 1);
    layout->addLayout(cabecalho);

    auto* campos = new QFormLayout;
    campos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campos->setFormAlignment(Qt::AlignHCenter | Qt::AlignTop);
    campos->setHorizontalSpacing(10);
    campos->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_txtDominio = montaCampo(QStringLiteral("txtDominio"));
    m_txtLogin = montaCampo(QStringLiteral("txtLogin"));
    m_txtSenha = montaCampo(QStringLiteral("txtSenha"));
    m_txtSenha->setEchoMode(QLineEdit::Password);
    auto* estilo = new EstiloSenha;
    // Parented to the password box so the style is deleted with it, since QWidget::setStyle does
    // not take ownership.
    estilo->setParent(m_txtSenha);
    m_txtSenha->setStyle(estilo);
    const struct {
        const char* nome;
        const char* texto;
        QLineEdit* campo;
    } linhas[]
        = {{"Label1", "Domínio:", m_txtDominio}, {"Label2", "Login:", m_txtLogin}, {"Label3", "Senha:", m_txtSenha}};
    for (const auto& l : linhas) {
        auto* rotulo = new QLabel(QString::fromUtf8(l.texto), this);
        rotulo->setObjectName(QLatin1String(l.nome));
        rotulo->setBuddy(l.campo);
        campos->addRow(rotulo, l.campo);
    }
    layout->addLayout(campos);
    layout->addStretch(1);
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    layout->addWidget(linha);

    m_comandos = new ui::CommandBar(comandosDaJanela(), QStringLiteral("tbLogin"), this);
    layout->addWidget(m_comandos, 0, Qt::AlignHCenter);
    // Toolbar actions reach tbLogin_ButtonClick by object name, while the plain buttons below are
    // wired directly to their slots.
    connect(m_comandos->toolbar(), &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbLogin_ButtonClick(a->objectName()); });
    connect(m_comandos->button(QStringLiteral("cmdMultiplos")), &QPushButton::clicked, this, &frmLogin::suEntrar);
    connect(m_comandos->button(QStringLiteral("cmdSair")), &QPushButton::clicked, this, &frmLogin::close);
    connect(m_comandos->button(QStringLiteral("cmdSalvar")), &QPushButton::clicked, this, &frmLogin::cmdSalvar_Click);
    // Enter in the password box goes to txtSenha_KeyPress, which starts a login only when the
    // password is not empty.
    connect(m_txtSenha, &QLineEdit::returnPressed, this, &frmLogin::txtSenha_KeyPress);

    setTabOrder(m_txtDominio, m_txtLogin);
    setTabOrder(m_txtLogin, m_txtSenha);
    m_txtDominio->setFocus();

    // The designed size, grown where this machine's font needs more room;
    // room for the taller of the two presentations.
    m_comandos->setToolbarPresentation(true);
    const QSize barra = layout->totalMinimumSize();
    m_comandos->setToolbarPresentation(false);
    const QSize botoes = layout->totalMinimumSize();
    const QSize desenho(ui::Twips::toPixelsX(kLarguraTwips, this), ui::Twips::toPixelsY(kAlturaTwips, this));
    setFixedSize(desenho.expandedTo(barra).expandedTo(botoes));
}

QLineEdit* frmLogin::montaCampo(const QString& nome)
{
    auto* campo = new QLineEdit(this);
    campo->setObjectName(nome);
    // Every box made here gets the same kMaxCaracteres limit and the same width.
    campo->setMaxLength(kMaxCaracteres);
    campo->setFixedWidth(ui::Twips::toPixelsX(3300, this));
    // This filter is what selects the text of the domain and login boxes when they gain focus.
    campo->installEventFilter(this);
    return campo;
}

void frmLogin::Form_Load()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("Form_Load"));
    trap([&] { m_comandos->applyColourCheck(); });
    trap([&] { setWindowTitle(core::ambienteAtual().Sistema() + QStringLiteral(" - Autenticação de Usuário")); });
    trap([&] { m_txtDominio->setText(core::ambienteAtual().Dominio()); });
    trap([&] { m_txtLogin->setText(core::ambienteAtual().Login()); });
    // The daemon has no document: the toolbar offers no "GERAR PDF". The
    // plain button stays.
    if (trap.test([&] { return core::ambienteAtual().Monitor(); }))
        trap([&] { m_comandos->action(kSalvar)->setVisible(false); });
}

bool frmLogin::event(QEvent* e)
{
    // Runs on every activation, not only the first, so coming back to the window moves the focus
    // again.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

void frmLogin::Form_Activate()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("Form_Activate"));
    // When the login is already filled from the environment, the focus goes straight to the
    // password.
    if (trap.test([&] { return !m_txtLogin->text().isEmpty(); }))
        trap([&] { m_txtSenha->setFocus(Qt::ActiveWindowFocusReason); });
}

bool frmLogin::eventFilter(QObject* watched, QEvent* e)
{
    // Entering the domain or login box selects its whole text; after the
    // click that brought the focus, so the click does not undo it.
    if (e->type() == QEvent::FocusIn && (watched == m_txtDominio || watched == m_txtLogin)) {
        core::ignoreFailures([&] {
            auto* campo = static_cast<QLineEdit*>(watched);
            // Deferred by a zero timer so the selection happens after the mouse press has placed
            // the cursor; with the box as context, the call is dropped if the box is destroyed
            // first.
            QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
        });
    }
    return QDialog::eventFilter(watched, e);
}

void frmLogin::txtSenha_KeyPress()
{
    core::ignoreFailures([&] {
        // Only a non-empty password, before trimming, starts a login; suEntrar still trims and
        // checks all three fields.
        if (!m_txtSenha->text().isEmpty())
            suEntrar();
    });
}

void frmLogin::suEntrar()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("suEntrar"));
    QString dominio, login, senha;
    trap([&] {
        // The trimmed copies serve only the empty checks; Autentica below gets the untrimmed text
        // of the boxes.
        dominio = m_txtDominio->text().trimmed();
        login = m_txtLogin->text().trimmed();
        senha = m_txtSenha->text().trimmed();
    });
    const struct {
        const QString& valor;
        const char* mensagem;
        QLineEdit* campo;
    } exigidos[] = {
        {dominio, "O Domínio deve ser preenchido!", m_txtDominio},
        {login, "O Login deve ser preenchido!", m_txtLogin},
        {senha, "O Senha deve ser preenchido!", m_txtSenha},
    };
    // Checked in the order domain, login, password; only the first empty field is reported and
    // focused, and the login stops there.
    for (const auto& e : exigidos) {
        if (e.valor.isEmpty()) {
            trap([&] { avisa(QString::fromUtf8(e.mensagem), Icon::Exclamation); });
            trap([&] { e.campo->setFocus(Qt::OtherFocusReason); });
            return;
        }
    }
    // The busy state is set before Autentica and cleared only after any failure message, so it
    // stays on while that message is open.
    trap([&] { Dialogs::setBusy(true); });
    bool autenticou = false;
    trap([&] {
        autenticou
            = core::ambienteAtual().Autentica(m_txtDominio->text(), m_txtLogin->text(), m_txtSenha->text(), kTLogin);
    });
    if (trap.test([&] { return !autenticou; }))
        trap([&] { avisa(core::ambienteAtual().Erro(), Icon::Critical); });
    trap([&] { Dialogs::setBusy(false); });
    // Logado is read again rather than relying on autenticou; on success close runs closeEvent,
    // which finds the session and ends the dialog as Accepted.
    if (trap.test([&] { return core::ambienteAtual().Logado(); }))
        trap([&] { close(); });
    else
        trap([&] { m_txtSenha->clear(); });
}

void frmLogin::tbLogin_ButtonClick(const QString& key)
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("tbLogin_ButtonClick"));
    if (key == kSalvar)
        trap([&] { cmdSalvar_Click(); });
    else if (key == kEntrar)
        trap([&] { suEntrar(); });
    else if (key == kCancelar)
        trap([&] { close(); });
}

void frmLogin::cmdSalvar_Click()
{
    // Called with an empty argument; the Monitor case hides only the toolbar action, so the plain
    // button still reaches this.
    core::DialogoSalvarPDF(QString());
}

void frmLogin::AbreSite()
{
    // Only a Yes answer opens the portal's www address with the desktop's handler.
    if (Dialogs::messageBox(QStringLiteral("Entra no site do Zorvelanta?"), core::kSistema, Icon::Information,
                            Buttons::YesNo)
        == Answer::Yes)
        Dialogs::openWithDesktop(transport::portalWwwUrl());
}

bool frmLogin::Form_Unload()
{
    core::ErrorTrap trap(kObjeto, QStringLiteral("Form_Unload"));
    bool fecha = true;
    m_logadoAoFechar = false;
    // m_logadoAoFechar is reset on the line above, so it stays false unless Logado is actually
    // read here.
    if (trap.test([&] { return !(m_logadoAoFechar = core::ambienteAtual().Logado()); })) {
        trap([&] {
            platform::MessageBoxRequest pergunta;
            pergunta.text = QStringLiteral("Você não esta Logado.\r\nDeseja realmente sair?");
            pergunta.icon = Icon::Question;
            pergunta.buttons = Buttons::YesNo;
            // No is the default button, so Enter keeps the window open.
            pergunta.secondIsDefault = true;
            // fecha starts true, and only an answer other than Yes makes it false.
            fecha = Dialogs::messageBox(pergunta) == Answer::Yes;
        });
    }
    return fecha;
}

void frmLogin::closeEvent(QCloseEvent* e)
{
    // A refused close leaves the dialog open and its result unchanged.
    if (!Form_Unload()) {
        e->ignore();
        return;
    }
    e->accept();
    // done sets the result and hides the dialog, which ends exec; the result is Accepted only when
    // a session existed at close time.
    QDialog::done(m_logadoAoFechar ? Accepted : Rejected);
}

void frmLogin::reject()
{
    // Escape and every other reject go through close, so closeEvent's question and its choice of
    // result apply to them too.
    close();
}

} // namespace zv::windows
