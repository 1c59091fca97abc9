// The demo portal's query strings: the raw query of any request, split into
// keys and values, then read as a consultation filter and as a publication.
// What the filter hands to the database holds only numbers and days.

#include "FuzzSupport.h"

#include "portal/ConsultaFilter.h"
#include "portal/PublicationRequest.h"
#include "portal/QueryString.h"
#include "portal/WireDates.h"

#include <algorithm>
#include <string_view>

using namespace zv;

namespace {

// Either the filter is refused with a reason, or the where and order clauses built from it, with
// 57 and hoje() as arguments, are checked character by character.
void confereConsulta(const portal::QueryString& query)
{
    const portal::FilterParse lido = portal::parseFilter(query);
    if (!lido.filter) {
        fuzz::confere(!lido.error.isEmpty(), "a refused filter says why");
        return;
    }
    const std::string onde = portal::whereClause(*lido.filter, 57, fuzz::hoje());
    const std::string ordem = portal::orderClause(*lido.filter);
    for (const std::string* sql : {&onde, &ordem})
        for (char c : *sql)
            fuzz::confere(c != ';' && c != '"' && c != '\\' && uchar(c) >= 0x20 && uchar(c) < 0x7F,
                          "the SQL of a filter holds no character from the request");
    // An even count of single quotes means no quote is left open; one quoted day adds two.
    fuzz::confere(std::count(onde.begin(), onde.end(), '\'') % 2 == 0, "every quoted day in the SQL is closed");
}

void conferePublicacao(const portal::QueryString& query)
{
    const portal::PublicationParse lido = portal::parsePublication(query);
    // Every parse result must hold an order or an error text, never neither.
    fuzz::confere(lido.order.has_value() || !lido.error.isEmpty(), "a refused publication says why");
    if (!lido.order)
        return;
    const portal::PublicationOrder& pedido = *lido.order;
    fuzz::confere(pedido.type == QStringLiteral("P") || pedido.type == QStringLiteral("R")
                      || pedido.type == QStringLiteral("D"),
                  "a publication's type is P, R or D");
    fuzz::confere(!pedido.amount || *pedido.amount >= 0, "an amount is not negative");
    fuzz::confere(!pedido.fileName.contains(QLatin1Char('/')), "a file name is a plain name");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::prepara();
    const std::string_view bruta(reinterpret_cast<const char*>(data), size);
    // The same raw query is parsed twice: plainly here, and with publicationKeys() for
    // conferePublicacao.
    const portal::QueryString query = portal::QueryString::parse(bruta);
    // The results are thrown away; these calls only run the integer reading of each key over the
    // fuzz input, so a crash there shows up.
    for (const char* chave : {"s", "l", "e", "t", "u", "ia", "ordem"})
        query.integer(QString::fromLatin1(chave));
    confereConsulta(query);
    conferePublicacao(portal::QueryString::parse(bruta, portal::publicationKeys()));
    // Each of these values is tried as a compact day, a slash day and an amount; whatever parses
    // must be a valid day or an amount not below zero.
    for (const char* chave : {"i", "f", "a", "x", "v", "r"}) {
        const QString valor = query.value(QString::fromLatin1(chave));
        if (const auto dia = portal::parseCompactDay(valor))
            fuzz::confere(dia->isValid(), "a compact day is a real day");
        if (const auto dia = portal::parseSlashDay(valor))
            fuzz::confere(dia->isValid(), "a slash day is a real day");
        if (const auto valorLido = portal::parseAmount(valor))
            fuzz::confere(*valorLido >= 0, "an amount is not negative");
    }
    return 0;
}
