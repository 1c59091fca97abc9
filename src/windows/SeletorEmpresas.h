#pragma once
#include "publishing/ListasReferencia.h"

#include <QComboBox>
#include <QList>

class QStandardItemModel;

namespace zv::windows {

// A drop-down list of the office's client companies in which several can be
// ticked: a click on an item ticks or clears it and leaves the list open.
// The closed box shows the ticked names joined by "; ", and its current item
// is the first ticked one.
class SeletorEmpresas : public QComboBox {
    Q_OBJECT
public:
    explicit SeletorEmpresas(QWidget* parent = nullptr);

    // Rows of the client list (ID in column 0, name in column 1); the last,
    // empty row of the table is not an item.
    void carrega(const publishing::Tabela& clientes);
    // The IDs ticked, in list order.
    QList<qint32> marcadas() const;
    // Ticks exactly these IDs (others clear).
    void marca(const QList<qint32>& ids);
    void alterna(int linha);
    // The text the closed box shows.
    QString resumo() const;

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void mostraPrimeira();
    QStandardItemModel* m_modelo = nullptr;
    bool m_pressionado = false; // a press inside the open list
};

} // namespace zv::windows
