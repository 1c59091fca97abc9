/*
 * Encodes a typed value so it cannot change the query's structure. Characters outside printable
 * ASCII are encoded too, as Windows-1252.
 */
#include "transport/ValorURL.h"

#include "transport/PercentEncoding.h"

namespace zv::transport {

namespace {

bool naoMudaAConsulta(QChar c)
{
    const char16_t u = c.unicode();
    // Kept: printable ASCII other than "&", "#", "+" and "%", each of which would split, cut or
    // alter the query.
    return !(u <= 0x20 || u >= 0x7F || u == '&' || u == '#' || u == '+' || u == '%');
}

} // namespace

QString ValorURL(const QString& valor)
{
    return percentEncoded(valor, naoMudaAConsulta);
}

} // namespace zv::transport
