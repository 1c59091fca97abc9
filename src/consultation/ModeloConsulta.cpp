/*
 * Presents a consultation table to Qt's item views. The table always ends with a spare row:
 * rowCount hides that row but never answers less than one, so an empty grid still shows one blank
 * row. CarregaConsulta prepares each shown row in place with preparaLinha and then resets the
 * model. data builds each cell's text on demand through textoDaGrade and cuts it with
 * textoDaCelula. setTexto writes into the table column behind a grid column and signals that one
 * cell.
 */
#include "consultation/ModeloConsulta.h"

namespace zv::consultation {

// Esquerda and Padrao both fall through to the left, vertically centred default.
Qt::Alignment alinhamentoQt(Alinhamento a)
{
    switch (a) {
    case Alinhamento::Centro:
        return Qt::AlignCenter;
    case Alinhamento::Direita:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alinhamento::Esquerda:
    case Alinhamento::Padrao:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

ModeloConsulta::ModeloConsulta(QObject* parent)
    : QAbstractTableModel(parent)
    , m_tabela{QStringList(kColunasConsulta)}
{}

int ModeloConsulta::rowCount(const QModelIndex& parent) const
{
    // Example: three documents plus the spare row make size 4, so 3 rows. With only the spare row,
    // size - 1 is 0 and max raises it to 1: one blank row.
    return parent.isValid() ? 0 : int(std::max<qsizetype>(1, m_tabela.size() - 1));
}

int ModeloConsulta::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColunasGrade;
}

QVariant ModeloConsulta::data(const QModelIndex& index, int role) const
{
    // The blank row of an empty grid passes this check; texto then answers empty for it, because
    // temLinha refuses the spare row.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColunasGrade)
        return {};
    if (role == Qt::DisplayRole)
        return textoDaCelula(texto(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alinhamentoQt(colunasGrade()[index.column()].alinhamento));
    return {};
}

QVariant ModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColunasGrade)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return colunasGrade()[section].titulo;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alinhamentoQt(colunasGrade()[section].cabecalho));
    return {};
}

void ModeloConsulta::LimpaGrid()
{
    beginResetModel();
    // The cleared table keeps the spare row, so rowCount and temLinha keep their meaning.
    m_tabela = {QStringList(kColunasConsulta)};
    endResetModel();
}

int ModeloConsulta::CarregaConsulta(TabelaConsulta& tabela)
{
    int falhas = 0;
    // The last row is the spare row and is never prepared; an empty table gives 0, not -1.
    const qsizetype mostradas = std::max<qsizetype>(0, tabela.size() - 1);
    for (qsizetype i = 0; i < mostradas; ++i)
        preparaLinha(tabela[i], &falhas);
    beginResetModel();
    // An empty result is replaced by the spare row alone, keeping the model's invariant.
    if (mostradas > 0)
        m_tabela = tabela;
    else
        m_tabela = {QStringList(kColunasConsulta)};
    endResetModel();
    return falhas;
}

QString ModeloConsulta::texto(int linha, int coluna) const
{
    if (!temLinha(linha) || coluna < 0 || coluna >= kColunasGrade)
        return {};
    return textoDaGrade(m_tabela[linha], coluna);
}

void ModeloConsulta::setTexto(int linha, int coluna, const QString& valor)
{
    if (!temLinha(linha) || coluna < 0 || coluna >= kColunasGrade)
        return;
    // A grid column maps to its table column through origem; the next texto of this cell is built
    // from the new value.
    m_tabela[linha][colunasGrade()[coluna].origem] = valor;
    const QModelIndex i = index(linha, coluna);
    Q_EMIT dataChanged(i, i);
}

} // namespace zv::consultation
