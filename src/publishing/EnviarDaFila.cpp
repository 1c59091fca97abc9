/*
 * Rebuilds a document record from one queue line's fields so it can be published like a document.
 * `clientes` splits the companies field into client IDs, and `valor` reads the amount. `preenche`
 * calls `Try` first, then feeds each field through the setters. It then adds one client per parsed
 * ID and picks the `Avisar` call from the notice field.
 */
#include "publishing/EnviarDaFila.h"

#include "publishing/RegistroFila.h"
#include "publishing/classEnviar.h"
#include "transport/RespostaPortal.h"

namespace zv::publishing::EnviarDaFila {

QList<qint32> clientes(const QString& campoEmpresas)
{
    QString texto = campoEmpresas;
    // Line breaks become ID delimiters, so companies stored one per line split the same way as
    // "12*7", giving 12 and 7.
    texto.replace(transport::Delimitador::QuebraLinha, transport::Delimitador::Ids);
    QList<qint32> ids;
    for (const QString& parte : texto.split(transport::Delimitador::Ids, Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 id = parte.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

double valor(const QString& campoValor)
{
    QString texto = campoValor.trimmed();
    // The decimal comma becomes a dot so that "1234,56" reads as 1234.56 rather than failing to 0.
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? v : 0;
}

void preenche(classEnviar& enviar, const QStringList& registro)
{
    using namespace RegistroFila;
    enviar.Try();
    bool ok = false;
    const int tipo = registro.value(Tipo).trimmed().toInt(&ok);
    // A type that is no number falls back to 2.
    enviar.setTipoArquivo(static_cast<qint16>(ok ? tipo : 2));
    enviar.setDescricao(registro.value(Descricao));
    enviar.setAtivacao(registro.value(Ativacao));
    enviar.setExpiracao(registro.value(Expiracao));
    enviar.setVencimento(registro.value(Vencimento));
    enviar.setValor(valor(registro.value(Valor)));
    QString observacao = registro.value(Observacao);
    enviar.setObservacao(observacao.replace(transport::Delimitador::QuebraLinha, transport::Delimitador::CrLf));
    for (qint32 id : clientes(registro.value(Empresas)))
        enviar.AddCliente(id);

    const QString avisos = registro.value(Avisos);
    // Only the first character picks the mode; for '3' the rest of the field is passed on, and an
    // empty field takes the default branch.
    switch ((avisos.isEmpty() ? QChar() : avisos.front()).unicode()) {
    case '1':
        enviar.Avisar(false);
        break;
    case '2':
        enviar.Avisar(true);
        break;
    case '3':
        enviar.Avisar(false, avisos.mid(1));
        break;
    default:
        enviar.Avisar(false, std::nullopt, true);
        break;
    }
}

} // namespace zv::publishing::EnviarDaFila
