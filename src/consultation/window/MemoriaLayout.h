#pragma once
#include "core/ChavesConfiguracao.h"

#include <QList>
#include <QString>
#include <utility>

class QComboBox;
class QTableView;
class QWidget;

namespace zv::core {
class ErrorTrap;
}

namespace zv::consultation {

// The consultation window's layout memory: the grid's column widths and the
// window's size, in twips, and the positions of its filter lists, written
// under "Consulta" when the window closes and read back when it opens.
// A width or size set in twips is answered as it was set while the widget
// still has it, so that a size pixels cannot hold exactly is kept unchanged.
class MemoriaLayout {
public:
    // The clamps of the window's size, in twips.
    static constexpr int kLarguraMinima = 9350, kLarguraMaxima = 15000;
    static constexpr int kAlturaMinima = 5000, kAlturaMaxima = 9000;

    // The filter lists whose positions are kept, each under its key.
    using Listas = QList<std::pair<core::ChaveConfiguracao, QComboBox*>>;

    MemoriaLayout(QWidget* janela, QTableView* grade, Listas listas);

    // The stored widths, size and positions; an absent or unreadable value
    // leaves its default. The status column stays hidden.
    void carrega();
    // Writes the layout; `reset` stores no column width, so that the next
    // reading gives the default ones. Each value goes through the trap.
    void grava(bool reset, core::ErrorTrap& trap);
    // The payment columns (due date, amount) at their stored widths, or hidden.
    void colunasDePagamento(bool mostra);

    void aplicaLarguraColuna(int coluna, int twips);
    int larguraColunaTwips(int coluna) const;
    int larguraTwips() const;
    int alturaTwips() const;
    // Within the clamps.
    void redimensionaTwips(int largura, int altura);

private:
    int twipsDe(int pixels, int twipsPostos, bool horizontal) const;

    QWidget* m_janela;
    QTableView* m_grade;
    Listas m_listas;
    // The twips last set.
    int m_larguraPosta = 0, m_alturaPosta = 0;
    QList<int> m_colunasPostas = QList<int>(18, 0);
};

} // namespace zv::consultation
