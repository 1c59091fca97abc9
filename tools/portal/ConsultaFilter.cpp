/*
 * Turns a consultation request's query string into a ConsultaFilter, and that filter into SQL
 * WHERE and ORDER BY text. parseFilter reads the keys one at a time, leaves the default in place
 * for any key that is absent, and stops at the first bad value with a sentence for the user and no
 * filter. A "li" list of document IDs replaces every other key: parsing stops there, whereClause
 * adds only the ID list, and orderClause uses the newest-first order. Numbers reach the SQL as
 * parsed integers and dates as quoted ISO days.
 */
#include "portal/ConsultaFilter.h"

#include "portal/WireDates.h"

namespace zv::portal {

namespace {

// A code in [0, highest]; absent means 0.
bool readCode(const QueryString& query, const char* key, int highest, int& out)
{
    // An absent key succeeds and leaves out at its default.
    if (!query.has(QLatin1String(key)))
        return true;
    const auto code = query.integer(QLatin1String(key));
    // A value that is not an integer, negative, or above highest fails. With highest 4, t=5 and
    // t=-1 both fail, while t=4 gives 4.
    if (!code || *code < 0 || *code > highest)
        return false;
    out = int(*code);
    return true;
}

// An ID of 0 or more; absent means 0.
bool readId(const QueryString& query, const char* key, std::int64_t& out)
{
    if (!query.has(QLatin1String(key)))
        return true;
    const auto id = query.integer(QLatin1String(key));
    if (!id || *id < 0)
        return false;
    out = *id;
    return true;
}

bool readDay(const QueryString& query, const char* key, std::optional<QDate>& out)
{
    if (!query.has(QLatin1String(key)))
        return true;
    // The value is trimmed before parsing. On a bad value out ends up empty and false is returned.
    out = parseCompactDay(query.value(QLatin1String(key)).trimmed());
    return out.has_value();
}

std::optional<std::vector<std::int64_t>> readIds(const QString& list)
{
    std::vector<std::int64_t> ids;
    // Empty pieces are skipped, so "3*7**12" gives [3, 7, 12]. A piece that is not a non-negative
    // integer, as in "3*x", fails the whole list.
    for (const QString& piece : list.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = piece.trimmed().toLongLong(&ok);
        if (!ok || id < 0)
            return std::nullopt;
        ids.push_back(id);
    }
    return ids;
}

// A parse result with no filter and the given sentence for the user.
FilterParse failed(const char* sentence)
{
    return {std::nullopt, QString::fromUtf8(sentence)};
}

// Wraps the ISO day in single quotes for the SQL text.
std::string quoted(const QDate& day)
{
    return "'" + isoDay(day).toStdString() + "'";
}

} // namespace

FilterParse parseFilter(const QueryString& query)
{
    ConsultaFilter filter;
    // A valid list returns at once, without reading the other keys.
    if (query.has(QStringLiteral("li"))) {
        filter.ids = readIds(query.value(QStringLiteral("li")));
        if (!filter.ids)
            return failed("Lista de documentos inválida!");
        return {filter, QString()};
    }
    if (!readId(query, "e", filter.company))
        return failed("Cliente inválido!");
    if (!readCode(query, "t", 4, filter.type))
        return failed("Tipo de documento inválido!");
    if (query.has(QStringLiteral("d"))) {
        const QString kind = query.value(QStringLiteral("d")).trimmed().toLower();
        if (kind != QLatin1String("t") && kind != QLatin1String("v"))
            return failed("Tipo de data inválido!");
        // The value was lowercased, so "T" and "V" are accepted and stored as 't' or 'v'.
        filter.dateKind = char(kind.at(0).unicode());
    }
    if (!readDay(query, "i", filter.from))
        return failed("Data inicial inválida!");
    if (!readDay(query, "f", filter.to))
        return failed("Data final inválida!");
    if (!readId(query, "u", filter.user))
        return failed("Usuário inválido!");
    if (!readCode(query, "o", 5, filter.order))
        return failed("Ordem inválida!");
    if (!readCode(query, "m", 4, filter.visibility))
        return failed("Opção de visualização inválida!");
    return {filter, QString()};
}

// The office condition always comes first.
std::string whereClause(const ConsultaFilter& filter, std::int64_t officeId, const QDate& today)
{
    std::string where = "d.escritorio_id = " + std::to_string(officeId);
    if (filter.ids) {
        where += " AND d.id IN (";
        // For example, office 1 with IDs {4, 9} gives "d.escritorio_id = 1 AND d.id IN (4,9)".
        for (size_t i = 0; i < filter.ids->size(); ++i)
            where += (i ? "," : "") + std::to_string((*filter.ids)[i]);
        return where + ")";
    }
    if (filter.company > 0)
        where += " AND d.cliente_id = " + std::to_string(filter.company);
    // Types 1 to 3 pick one tipo letter, and index 0 adds nothing. Type 4 selects documents
    // published before kTypesSince.
    static const char* const kTypes[] = {"", " AND d.tipo = 'P'", " AND d.tipo = 'R'", " AND d.tipo = 'D'"};
    if (filter.type >= 1 && filter.type <= 3)
        where += kTypes[filter.type];
    if (filter.type == 4)
        where += " AND d.publicado < " + quoted(kTypesSince);
    // The from and to days apply only when d was given, and both limits are inclusive. 't'
    // compares the day part of publicado, its first 10 characters; 'v' compares vencimento.
    if (filter.dateKind) {
        const std::string column = filter.dateKind == 't' ? "substr(d.publicado, 1, 10)" : "d.vencimento";
        if (filter.from)
            where += " AND " + column + " >= " + quoted(*filter.from);
        if (filter.to)
            where += " AND " + column + " <= " + quoted(*filter.to);
    }
    if (filter.user > 0)
        where += " AND d.usuario_id = " + std::to_string(filter.user);
    const std::string day = quoted(today);
    // Visibility: 0 adds no condition, 1 keeps read documents, 2 unread ones, and 4 deleted ones.
    switch (filter.visibility) {
    case 1:
        where += " AND d.lido IS NOT NULL";
        break;
    case 2:
        where += " AND d.lido IS NULL";
        break;
    // Keeps documents that are not deleted, whose activation day (or publication day when there is
    // none) is today or earlier, and whose expiry is absent or today or later.
    case 3:
        where += " AND d.apagado IS NULL AND COALESCE(d.ativacao, substr(d.publicado, 1, 10)) <= " + day
            + " AND (d.expiracao IS NULL OR d.expiracao >= " + day + ")";
        break;
    case 4:
        where += " AND d.apagado IS NOT NULL";
        break;
    default:
        break;
    }
    return where;
}

std::string orderClause(const ConsultaFilter& filter)
{
    // Newest first for the moments of publication and activation; the nearest
    // first for expiry and due dates, documents without one last.
    static const char* const kOrders[] = {
        "d.publicado DESC, d.id DESC",
        "COALESCE(d.ativacao, substr(d.publicado, 1, 10)) DESC, d.publicado DESC, d.id DESC",
        "d.expiracao IS NULL, d.expiracao, d.id",
        "d.vencimento IS NULL, d.vencimento, d.id",
        "d.descricao COLLATE NOCASE, d.id",
        "u.nome COLLATE NOCASE, d.publicado DESC, d.id DESC",
    };
    // parseFilter limits o to 0–5, matching the six entries.
    return filter.ids ? kOrders[0] : kOrders[filter.order];
}

} // namespace zv::portal
