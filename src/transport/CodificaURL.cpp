/*
 * Percent-encodes text for a URL, keeping letters, digits and some URL punctuation, and writing
 * spaces as plus signs.
 */
#include "transport/CodificaURL.h"

#include "transport/PercentEncoding.h"

namespace zv::transport {

namespace {

bool ficaComoEsta(QChar c)
{
    static const QString kConjunto
        = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz:/.?=_-$(){}~&");
    return kConjunto.contains(c);
}

} // namespace

QString CodificaURL(const QString& texto)
{
    // Empty text and text longer than kLimiteCodificaURL both give an empty result.
    if (texto.isEmpty() || texto.size() > kLimiteCodificaURL)
        return {};
    return percentEncoded(texto, ficaComoEsta, Space::AsPlus);
}

} // namespace zv::transport
