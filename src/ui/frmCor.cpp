/*
 * The colour window builds its controls once; Form_Load then picks a mode from the current button
 * face and stores it in the confirm button's "Tag" property. Two pictures show the program's
 * sample commands as a light-grey toolbar and as plain buttons, and two swatches show the special
 * grey and the remembered colour. Confirming writes the "Buton" setting and may change the face
 * colour; the decimal number written here is what corSalva reads back later. Escape and closing
 * are refused until Confirma is pressed.
 */
#include "ui/frmCor.h"

#include "core/Settings.h"
#include "ui/ButtonFace.h"
#include "ui/CommandBar.h"
#include "ui/Images.h"
#include "ui/Twips.h"
#include "ui/WindowFont.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::ui {

namespace {

// This is the name of the dynamic property on m_cmdConfirma that holds the mode string read back
// by modo().
const char* const kTag = "Tag";
const QColor kFaixa(0x1F, 0x3D, 0x63); // dark band behind the white notice

// A picture of this program's own commands in one presentation.
QPixmap retrato(bool barraDeFerramentas)
{
    const QList<Command> amostra{
        {QStringLiteral("keyEntrar"),
         QStringLiteral("Entrar"),
         {},
         QStringLiteral("Entrar"),
         QStringLiteral("cmdEntrar")},
        {QStringLiteral("keyConsulta"),
         QStringLiteral("Consulta"),
         {},
         QStringLiteral("Consulta"),
         QStringLiteral("cmdConsulta")},
        {QStringLiteral("keySair"), QStringLiteral("Sair"), {}, QStringLiteral("Sair"), QStringLiteral("cmdSair")},
    };
    // The sample bar is a throwaway widget that lives only for this call; only its grabbed picture
    // survives.
    CommandBar barra(amostra, QStringLiteral("tbAmostra"));
    barra.setToolbarPresentation(barraDeFerramentas);
    barra.setFont(windowFont(8.25));
    if (barraDeFerramentas) {
        // The toolbar as it looks on the light grey it is drawn for.
        QPalette p = barra.palette();
        // Both the Button and Window roles get the special grey and the bar fills its background,
        // so the picture shows that grey whatever the desktop's face is.
        p.setColor(QPalette::Button, ButtonFace::toColor(ButtonFace::kCorEspecial));
        p.setColor(QPalette::Window, ButtonFace::toColor(ButtonFace::kCorEspecial));
        barra.setPalette(p);
        barra.setAutoFillBackground(true);
    }
    // Polishing and sizing before the grab make the picture match the bar's styled natural size.
    barra.ensurePolished();
    barra.adjustSize();
    return barra.grab();
}

} // namespace

frmCor::frmCor(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmCor"));
    setWindowTitle(core::kSistema);
    setWindowIcon(Images::application());
    setFont(windowFont(8.25));
    setModal(true);
    montaControles();
    Form_Load();
}

void frmCor::montaControles()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);

    m_titulo = new QLabel(QStringLiteral("Ajuste de Cores do Sistema "), this);
    m_titulo->setObjectName(QStringLiteral("Label2"));
    m_titulo->setFont(windowFont(12, true));
    layout->addWidget(m_titulo);

    auto* linha = new QFrame(this);
    linha->setObjectName(QStringLiteral("Line1"));
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    layout->addWidget(linha);

    auto* aviso = new QLabel(
        QStringLiteral(
            "Esta opção altera a configuração de cor padrão de fundo de aplicativo para a cor ideal para "
            "funcionamento da Zorvelanta Printer. Se optar por alterar esta cor pode ser que outros programa "
            "que usam as cores a partir de padrões do windows tenha suas cores alteradas. "),
        this);
    aviso->setObjectName(QStringLiteral("Label4"));
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setMargin(8);
    // The notice fills its background from its own palette, giving white text on the dark band.
    aviso->setAutoFillBackground(true);
    QPalette p = aviso->palette();
    p.setColor(QPalette::Window, kFaixa);
    p.setColor(QPalette::WindowText, Qt::white);
    aviso->setPalette(p);
    layout->addWidget(aviso);

    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(16);
    grade->setVerticalSpacing(8);
    grade->addWidget(montaColuna(QStringLiteral("Label1"), QStringLiteral("Botões especiais com ajuste de cores"),
                                 QStringLiteral("Picture2"), true),
                     0, 0, Qt::AlignTop);
    grade->addWidget(montaColuna(QStringLiteral("Label3"), QStringLiteral("Botões normais sem ajuste de cores"),
                                 QStringLiteral("Picture1"), false),
                     0, 1, Qt::AlignTop);
    grade->addWidget(montaAmostra(QStringLiteral("Frame1"), QStringLiteral("Cor Padrão Botões especiais"),
                                  QStringLiteral("Shape1"), m_shape1),
                     1, 0);
    grade->addWidget(montaAmostra(QStringLiteral("Frame2"), QStringLiteral("Cor Padrão do seu sistema"),
                                  QStringLiteral("spCor"), m_spCor),
                     1, 1);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);
    layout->addLayout(grade);
    layout->addStretch(1);

    auto* rodape = new QHBoxLayout;
    m_chkManterCor = new QCheckBox(this);
    m_chkManterCor->setObjectName(QStringLiteral("chkManterCor"));
    // The box starts checked, so confirming without touching it keeps the current colour in adjust
    // mode and restores the saved one in restore mode.
    m_chkManterCor->setChecked(true);
    rodape->addWidget(m_chkManterCor, 1);
    m_cmdConfirma = new QPushButton(Images::button(QStringLiteral("Confirma")), QStringLiteral("Confirma"), this);
    m_cmdConfirma->setObjectName(QStringLiteral("cmdConfirma"));
    // Form_Load sets the tag again after this, from the actual face.
    m_cmdConfirma->setProperty(kTag, kModoAjuste);
    m_cmdConfirma->setDefault(true);
    rodape->addWidget(m_cmdConfirma);
    layout->addLayout(rodape);
    connect(m_cmdConfirma, &QPushButton::clicked, this, &frmCor::cmdConfirma_Click);

    // The designed size, grown where this machine's font needs more room.
    const QSize desenho(Twips::toPixelsX(kLarguraTwips, this), Twips::toPixelsY(kAlturaTwips, this));
    // At 96 DPI, 7800×5400 twips are 520×360 pixels; the fixed size only grows from there, to the
    // layout's minimum or the size hint, so a larger font does not clip the controls.
    setFixedSize(desenho.expandedTo(layout->totalMinimumSize()).expandedTo(sizeHint()));
}

QWidget* frmCor::montaColuna(const QString& nomeRotulo, const QString& textoRotulo, const QString& nomeFigura,
                             bool barraDeFerramentas)
{
    auto* coluna = new QWidget(this);
    auto* layout = new QVBoxLayout(coluna);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(textoRotulo, coluna);
    rotulo->setObjectName(nomeRotulo);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setWordWrap(true);
    layout->addWidget(rotulo);
    auto* figura = new QLabel(coluna);
    figura->setObjectName(nomeFigura);
    figura->setAlignment(Qt::AlignCenter);
    figura->setPixmap(retrato(barraDeFerramentas));
    figura->setFrameShape(QFrame::StyledPanel);
    // Both pictures as tall as the taller (the toolbar), side by side.
    figura->setMinimumHeight(retrato(true).deviceIndependentSize().toSize().height() + 12);
    layout->addWidget(figura);
    return coluna;
}

QWidget* frmCor::montaAmostra(const QString& nomeMoldura, const QString& titulo, const QString& nomeForma,
                              QFrame*& forma)
{
    auto* moldura = new QGroupBox(titulo, this);
    moldura->setObjectName(nomeMoldura);
    auto* layout = new QVBoxLayout(moldura);
    forma = new QFrame(moldura);
    forma->setObjectName(nomeForma);
    forma->setFrameShape(QFrame::Box);
    forma->setAutoFillBackground(true);
    // This is 450 twips, 30 pixels at 96 DPI.
    forma->setMinimumHeight(Twips::toPixelsY(450, this));
    // The name label is the swatch's only QLabel child, which is how pinta finds it.
    auto* nome = new QLabel(forma);
    nome->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(forma))->addWidget(nome);
    layout->addWidget(forma);
    return moldura;
}

// The sample is filled with the colour and names it, so that two samples of
// nearly the same grey can still be told apart.
void frmCor::pinta(QFrame* forma, qint32 cor)
{
    const QColor cheia = ButtonFace::toColor(cor);
    QPalette p = forma->palette();
    p.setColor(QPalette::Window, cheia);
    // A lightness under 128 gets white text, otherwise black; 0xF0F0F0 has lightness 240 and is
    // labelled "#F0F0F0" in black.
    p.setColor(QPalette::WindowText, cheia.lightness() < 128 ? Qt::white : Qt::black);
    forma->setPalette(p);
    if (auto* nome = forma->findChild<QLabel*>())
        nome->setText(cheia.name(QColor::HexRgb).toUpper());
}

qint32 frmCor::corSalva()
{
    // The text is read as a decimal number, so "15790320" gives 0xF0F0F0; empty text, "0",
    // negative numbers, numbers above 0xFFFFFF and unparsable text all fall back to the platform's
    // default face.
    const QString buton = core::Settings::read(core::Chave::Config::Buton).trimmed();
    bool ok = false;
    const qlonglong numero = buton.toLongLong(&ok);
    // "0" is the choice to keep the colour, not black.
    if (ok && buton != QLatin1String("0") && numero >= 0 && numero <= 0xFFFFFF)
        return qint32(numero);
    return ButtonFace::corPadrao();
}

void frmCor::Form_Load()
{
    // This is the face in use now; when it counts as special it is replaced below by the saved
    // colour to restore.
    m_corLembrada = ButtonFace::cor();
    pinta(m_shape1, ButtonFace::kCorEspecial);
    // A face counted as special puts the window in restore mode; any other face puts it in adjust
    // mode, offering to switch to the grey.
    if (ButtonFace::contaComoEspecial(m_corLembrada)) {
        m_corLembrada = corSalva();
        m_cmdConfirma->setProperty(kTag, kModoRestaura);
        m_chkManterCor->setText(QStringLiteral("Restaurar a cor do meu sistema"));
    } else {
        m_cmdConfirma->setProperty(kTag, kModoAjuste);
        m_chkManterCor->setText(QStringLiteral("Manter a cor do meu sistema e usar botões simples"));
    }
    pinta(m_spCor, m_corLembrada);
}

QString frmCor::modo() const
{
    return m_cmdConfirma->property(kTag).toString();
}

void frmCor::cmdConfirma_Click()
{
    const bool marcado = m_chkManterCor->isChecked();
    // In adjust mode, a checked box keeps the face and records "0"; an unchecked box saves the
    // current face as a decimal number and then switches to the special grey.
    if (modo() == kModoAjuste) {
        if (marcado) {
            core::Settings::write(core::Chave::Config::Buton, QStringLiteral("0"));
        } else {
            core::Settings::write(core::Chave::Config::Buton, QString::number(m_corLembrada));
            ButtonFace::setCor(ButtonFace::kCorEspecial);
        }
    } else if (marcado) {
        core::Settings::write(core::Chave::Config::Buton, QStringLiteral("0"));
        ButtonFace::setCor(m_corLembrada);
    }
    // The flag is set before accept so that closeEvent lets the window go.
    m_confirmado = true;
    accept();
}

void frmCor::reject()
{
    // Only "Confirma" ends this window.
}

void frmCor::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar or by the system is ignored until Confirma has been pressed.
    if (m_confirmado)
        event->accept();
    else
        event->ignore();
}

} // namespace zv::ui
