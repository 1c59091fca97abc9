#pragma once
#include "publishing/FilaEnvio.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zv::transport {
class classFtp;
}

namespace zv::windows {

// The publication of queued documents, one after another, through the
// environment object (core::ambienteAtual()): each queued record becomes the document record again,
// is validated for the chosen portal folder and published from its queued
// copy with an FTP object of its own. A document the portal accepted leaves
// the queue; a refused one stays. A stop asked for between documents ends
// the run there; the document in hand is always finished.
class EnvioDaFila : public QObject {
    Q_OBJECT
public:
    struct Falha {
        QString titulo;
        QString motivo;
    };
    struct Resultado {
        int publicados = 0;
        QList<Falha> falhas;
        int naoTentados = 0; // left in the queue by a stop
        QStringList ids;     // the items of every accepted publication
    };

    explicit EnvioDaFila(QString pasta, QObject* parent = nullptr);

    // Publishes the records (as the queue holds them) in order.
    Resultado publica(const publishing::TabelaFila& registros);
    // Ends the run before the next document.
    void pedeParada() { m_parar = true; }
    bool paradaPedida() const { return m_parar; }

Q_SIGNALS:
    void documentoIniciado(int numero, int total, const QString& titulo);
    void progresso(qint32 enviados, qint32 total);
    // A line of the run's log; falha marks an error.
    void linha(const QString& texto, bool falha);
    // What the publication is doing now: a milestone, the company or the
    // person being notified.
    void etapa(const QString& texto);

private:
    bool publicaUm(const QStringList& registro, QString& motivo);
    void ouve(transport::classFtp& ftp);

    QString m_pasta;
    bool m_parar = false;
};

} // namespace zv::windows
