/*
 * Saves and restores the consultation window's layout through the settings store. Widths and sizes
 * are set in twips and converted to pixels. The twips last set are remembered per column and per
 * dimension, and twipsDe answers them back unchanged while the widget still has the pixels they
 * produced. carrega reads the column widths, then the width and then the height, each resize
 * keeping the other dimension as currently answered, and then the list positions. grava writes the
 * same keys back, each value through the caller's error trap.
 */
#include "consultation/window/MemoriaLayout.h"

#include "consultation/GradeConsulta.h"
#include "core/ErrorTrap.h"
#include "core/Settings.h"
#include "platform/Conversions.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QTableView>

#include <algorithm>

namespace zv::consultation {

namespace {

namespace Chave = core::Chave::Consulta;

QString lido(const core::ChaveConfiguracao& chave)
{
    return core::Settings::read(chave);
}
void escreve(const core::ChaveConfiguracao& chave, const QString& valor)
{
    core::Settings::write(chave, valor);
}

} // namespace

MemoriaLayout::MemoriaLayout(QWidget* janela, QTableView* grade, Listas listas)
    : m_janela(janela)
    , m_grade(grade)
    , m_listas(std::move(listas))
{}

void MemoriaLayout::aplicaLarguraColuna(int coluna, int twips)
{
    // Zero or less hides the column instead of giving it a width; the twips are recorded either
    // way.
    m_grade->setColumnHidden(coluna, twips <= 0);
    if (twips > 0)
        m_grade->setColumnWidth(coluna, ui::Twips::toPixelsX(twips, m_janela));
    m_colunasPostas[coluna] = twips;
}

// Answers the twips that were set, as long as they still convert to the widget's current pixels.
// That avoids drift from rounding a twips value to pixels and back. A value of 0 means nothing was
// set, so the pixels are always converted.
int MemoriaLayout::twipsDe(int pixels, int twipsPostos, bool horizontal) const
{
    const int emPixels
        = horizontal ? ui::Twips::toPixelsX(twipsPostos, m_janela) : ui::Twips::toPixelsY(twipsPostos, m_janela);
    if (twipsPostos > 0 && emPixels == pixels)
        return twipsPostos;
    return horizontal ? ui::Twips::fromPixelsX(pixels, m_janela) : ui::Twips::fromPixelsY(pixels, m_janela);
}

int MemoriaLayout::larguraColunaTwips(int coluna) const
{
    if (m_grade->isColumnHidden(coluna))
        return 0;
    return twipsDe(m_grade->columnWidth(coluna), m_colunasPostas[coluna], true);
}

int MemoriaLayout::larguraTwips() const
{
    return twipsDe(m_janela->width(), m_larguraPosta, true);
}
int MemoriaLayout::alturaTwips() const
{
    return twipsDe(m_janela->height(), m_alturaPosta, false);
}

void MemoriaLayout::redimensionaTwips(int largura, int altura)
{
    // The clamps of the window: 9350 to 15000 wide, 5000 to 9000 high.
    largura = std::clamp(largura, kLarguraMinima, kLarguraMaxima);
    // The clamped twips are stored before the resize, so size queries made once the new size lands
    // answer them.
    altura = std::clamp(altura, kAlturaMinima, kAlturaMaxima);
    m_larguraPosta = largura;
    m_alturaPosta = altura;
    m_janela->resize(ui::Twips::toPixelsX(largura, m_janela), ui::Twips::toPixelsY(altura, m_janela));
}

void MemoriaLayout::carrega()
{
    const auto& colunas = colunasGrade();
    // Each column has its own ignoreFailures, so an unreadable value affects only that column. The
    // status column is hidden whatever was stored.
    for (int c = 0; c < kColunasGrade; ++c) {
        core::ignoreFailures([&] {
            const QString guardada = lido(Chave::coluna(c));
            int largura = colunas[c].larguraPadrao;
            if (!guardada.isEmpty())
                largura = platform::toInt32(guardada); // a text that is no number leaves the width
            aplicaLarguraColuna(c, c == ColunaGradeN::Status ? 0 : largura);
        });
    }
    // Width first, paired with the height currently answered, then height paired with the width
    // now answered. When reading or converting a value fails, the size stays as it was; otherwise
    // redimensionaTwips clamps it.
    core::ignoreFailures([&] { redimensionaTwips(platform::toInt32(lido(Chave::WI)), alturaTwips()); });
    core::ignoreFailures([&] { redimensionaTwips(larguraTwips(), platform::toInt32(lido(Chave::HE))); });
    for (const auto& lista : m_listas) {
        QComboBox* combo = lista.second;
        core::ignoreFailures([&] {
            const qint32 posicao = platform::toInt32(lido(lista.first));
            // A stored position outside the list is ignored; for example, 7 in a list of five
            // keeps the current item.
            if (posicao >= 0 && posicao < combo->count())
                combo->setCurrentIndex(posicao);
        });
    }
}

void MemoriaLayout::grava(bool reset, core::ErrorTrap& trap)
{
    for (int c = 0; c < kColunasGrade; ++c) {
        trap([&] {
            // A hidden column answers 0 and a reset stores 0. Both write empty text, which carrega
            // reads as absent, so the column comes back at its default width.
            const int largura = reset ? 0 : larguraColunaTwips(c);
            escreve(Chave::coluna(c), largura > 0 ? QString::number(largura) : QString());
        });
    }
    trap([&] { escreve(Chave::WI, QString::number(larguraTwips())); });
    trap([&] { escreve(Chave::HE, QString::number(alturaTwips())); });
    for (const auto& lista : m_listas)
        trap([&] { escreve(lista.first, QString::number(lista.second->currentIndex())); });
}

void MemoriaLayout::colunasDePagamento(bool mostra)
{
    if (mostra) {
        // Due-date column: empty or "0" gives 1300 twips. Amount column: only empty gives 2000.
        const QString v6 = lido(Chave::coluna(ColunaGradeN::Vencimento));
        const QString v7 = lido(Chave::coluna(ColunaGradeN::Valor));
        aplicaLarguraColuna(ColunaGradeN::Vencimento,
                            v6.isEmpty() || v6 == QStringLiteral("0") ? 1300 : platform::toInt32(v6));
        aplicaLarguraColuna(ColunaGradeN::Valor, v7.isEmpty() ? 2000 : platform::toInt32(v7));
    } else {
        aplicaLarguraColuna(ColunaGradeN::Vencimento, 0);
        aplicaLarguraColuna(ColunaGradeN::Valor, 0);
    }
}

} // namespace zv::consultation
