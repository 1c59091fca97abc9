/*
 * A combo box whose list items carry a checkbox and a client ID stored under Qt::UserRole. carrega
 * fills the model from a client table, marcadas and marca read and set the ticks by ID, and
 * alterna flips a single row. The event filter on the popup view and its viewport turns clicks and
 * the space bar into alterna calls and swallows those events. paintEvent draws the closed box with
 * resumo's joined names, or with the placeholder when nothing is ticked. mostraPrimeira moves the
 * current index to the first ticked row after each change.
 */
#include "windows/SeletorEmpresas.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace zv::windows {

namespace {
constexpr int kId = Qt::UserRole;
}

SeletorEmpresas::SeletorEmpresas(QWidget* parent)
    : QComboBox(parent)
    , m_modelo(new QStandardItemModel(this))
{
    setModel(m_modelo);
    setPlaceholderText(QStringLiteral("Marque uma ou mais empresas"));
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
}

void SeletorEmpresas::carrega(const publishing::Tabela& clientes)
{
    m_modelo->clear();
    // The condition r + 1 < size leaves out the table's last row, so a table with zero or one row
    // loads nothing.
    for (qsizetype r = 0; r + 1 < clientes.size(); ++r) {
        bool ok = false;
        const qint32 id = clientes[r].value(0).trimmed().toInt(&ok);
        // Rows whose column 0 does not parse as an integer are skipped, so every item carries a
        // numeric ID.
        if (!ok)
            continue;
        auto* item = new QStandardItem(clientes[r].value(1));
        item->setData(id, kId);
        // Without ItemIsSelectable the item can only be ticked, never selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        m_modelo->appendRow(item);
    }
    // No current item after a reload; with nothing ticked, paintEvent shows the placeholder.
    setCurrentIndex(-1);
}

QList<qint32> SeletorEmpresas::marcadas() const
{
    QList<qint32> ids;
    for (int r = 0; r < m_modelo->rowCount(); ++r)
        if (m_modelo->item(r)->checkState() == Qt::Checked)
            ids << m_modelo->item(r)->data(kId).toInt();
    return ids;
}

void SeletorEmpresas::marca(const QList<qint32>& ids)
{
    for (int r = 0; r < m_modelo->rowCount(); ++r) {
        QStandardItem* item = m_modelo->item(r);
        // IDs that are not in the model are ignored, and duplicates in ids change nothing.
        item->setCheckState(ids.contains(item->data(kId).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    mostraPrimeira();
}

void SeletorEmpresas::alterna(int linha)
{
    // item() returns null for an out-of-range row, such as -1 from an invalid current index when
    // space is pressed, and then nothing changes.
    if (QStandardItem* item = m_modelo->item(linha)) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        mostraPrimeira();
    }
}

void SeletorEmpresas::showPopup()
{
    // Cleared at each opening so the release of the press that opened the popup does not tick an
    // item.
    m_pressionado = false;
    QComboBox::showPopup();
}

void SeletorEmpresas::mostraPrimeira()
{
    int primeira = -1;
    for (int r = 0; r < m_modelo->rowCount() && primeira < 0; ++r)
        if (m_modelo->item(r)->checkState() == Qt::Checked)
            primeira = r;
    // -1 when nothing is ticked.
    setCurrentIndex(primeira);
    // Repaints the closed box so resumo's new text shows.
    update();
}

QString SeletorEmpresas::resumo() const
{
    QStringList nomes;
    for (int r = 0; r < m_modelo->rowCount(); ++r)
        if (m_modelo->item(r)->checkState() == Qt::Checked)
            nomes << m_modelo->item(r)->text();
    return nomes.join(QStringLiteral("; "));
}

// A click or the space bar on an item ticks it; the list stays open so that
// several can be ticked in one go.
bool SeletorEmpresas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_pressionado = true;
        // Swallowing the press keeps the view from handling it itself; only the release that
        // follows ticks.
        return true;
    }
    // The release of the press that opened the list ticks nothing.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex indice = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (indice.isValid() && m_pressionado)
            alterna(indice.row());
        m_pressionado = false;
        // The release is swallowed as well, so the popup stays open after the tick.
        return true;
    }
    if (watched == view() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        alterna(view()->currentIndex().row());
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void SeletorEmpresas::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opcao;
    initStyleOption(&opcao);
    opcao.currentText = resumo();
    // The current item's icon is cleared so that only the text is drawn.
    opcao.currentIcon = {};
    if (opcao.currentText.isEmpty()) {
        opcao.currentText = placeholderText();
        // The placeholder is drawn in the palette's placeholder colour, like an empty QComboBox.
        opcao.palette.setBrush(QPalette::ButtonText, opcao.palette.placeholderText());
    }
    p.drawComplexControl(QStyle::CC_ComboBox, opcao);
    p.drawControl(QStyle::CE_ComboBoxLabel, opcao);
}

} // namespace zv::windows
