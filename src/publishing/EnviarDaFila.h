#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::publishing {

class classEnviar;

// A queued record turned back into a document record, so that the queue can
// be published the way a document is: the caller validates it afterwards.
namespace EnviarDaFila {

// The client IDs of a companies field ("12*7", or "12@|-7" as the sibling
// programs write it); pieces that are no number are left out.
QList<qint32> clientes(const QString& campoEmpresas);

// The amount of a queued record ("1234,56"); 0 for a field that is no number.
double valor(const QString& campoValor);

// Try, then every field of the record (its eleven queue fields, companies
// as IDs) through the setters, one AddCliente per company and Avisar by the
// notice field. An unknown notice mode counts as no notice.
void preenche(classEnviar& enviar, const QStringList& registro);

} // namespace EnviarDaFila
} // namespace zv::publishing
