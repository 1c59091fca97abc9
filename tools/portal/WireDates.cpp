/*
 * Converts days and moments between the portal's ISO text and the dd/MM/yyyy form used on the
 * wire.
 */
#include "portal/WireDates.h"

namespace zv::portal {

QString isoDay(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString isoMoment(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString wireDay(const QDate& day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

void appendWireDate(std::string& out, std::string_view iso)
{
    // Anything shorter than a full date appends nothing; "2025-07-04 09:30:00" becomes "04/07/2025
    // 09:30:00", and 10 to 18 characters give the date alone. Separators are not checked.
    if (iso.size() < 10)
        return;
    out.append(iso.substr(8, 2)).append(1, '/').append(iso.substr(5, 2)).append(1, '/').append(iso.substr(0, 4));
    if (iso.size() >= 19)
        out.append(1, ' ').append(iso.substr(11, 8));
}

std::optional<QDate> parseCompactDay(const QString& text)
{
    // Only exactly eight digits reach QDate, and an impossible day such as 20250230 still gives
    // none.
    if (text.size() != 8)
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const QDate day = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    return day.isValid() ? std::optional(day) : std::nullopt;
}

} // namespace zv::portal
