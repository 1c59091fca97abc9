/*
 * Builds a request address by appending pairs to the page text. par() writes the separator, the
 * name, "=" and the value, and numero(), valor() and the session helpers all end in par(), so the
 * "?"-then-"&" rule is kept in one place.
 */
#include "transport/PedidoURL.h"

#include "transport/ValorURL.h"

namespace zv::transport {

PedidoURL::PedidoURL(const QString& pagina)
    : m_url(pagina)
{}

PedidoURL& PedidoURL::par(const QString& nome, const QString& valor)
{
    // The first pair gets "?" and each later one "&": PedidoURL("p.asp").par("a","1").par("b","2")
    // gives "p.asp?a=1&b=2".
    m_url += m_temPar ? QLatin1Char('&') : QLatin1Char('?');
    m_temPar = true;
    m_url += nome;
    m_url += QLatin1Char('=');
    m_url += valor;
    return *this;
}

PedidoURL& PedidoURL::numero(const QString& nome, qint64 valor)
{
    return par(nome, QString::number(valor));
}

PedidoURL& PedidoURL::valor(const QString& nome, const QString& texto)
{
    return par(nome, ValorURL(texto));
}

PedidoURL& PedidoURL::sessaoELogin(qint32 lngSessao, qint32 lngLogin_ID)
{
    return numero(QStringLiteral("s"), lngSessao).numero(QStringLiteral("l"), lngLogin_ID);
}

PedidoURL& PedidoURL::loginESessao(qint32 lngLogin_ID, qint32 lngSessao)
{
    return numero(QStringLiteral("l"), lngLogin_ID).numero(QStringLiteral("s"), lngSessao);
}

} // namespace zv::transport
