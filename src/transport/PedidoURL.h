#pragma once
#include "transport/ContextoPortal.h"

#include <QString>

namespace zv::transport {

// The address of one request to the portal: the page, then name=value pairs
// joined by "&" in the order they are added ("?" before the first). Values go
// as given, except through valor(), which protects a text the portal reads as
// typed (ValorURL).
class PedidoURL {
public:
    // The address up to the page, without the "?".
    explicit PedidoURL(const QString& pagina);

    PedidoURL& par(const QString& nome, const QString& valor);
    PedidoURL& numero(const QString& nome, qint64 valor);
    PedidoURL& valor(const QString& nome, const QString& texto);

    // The session pair, in the order the page reads it: "s=...&l=..." or
    // "l=...&s=...".
    PedidoURL& sessaoELogin(qint32 lngSessao, qint32 lngLogin_ID);
    PedidoURL& loginESessao(qint32 lngLogin_ID, qint32 lngSessao);
    PedidoURL& sessaoELogin(const ContextoPortal& c) { return sessaoELogin(c.lngSessao, c.lngLogin_ID); }
    PedidoURL& loginESessao(const ContextoPortal& c) { return loginESessao(c.lngLogin_ID, c.lngSessao); }

    const QString& url() const { return m_url; }
    // For the pages whose address ends in a "&" after the last pair.
    QString urlComSeparadorFinal() const { return m_url + QLatin1Char('&'); }

private:
    QString m_url;
    bool m_temPar = false;
};

} // namespace zv::transport
