// The consultation of published documents and the retrieval of one of them.
#include "portal/ConsultaFilter.h"
#include "portal/Pages.h"
#include "portal/SessionGate.h"
#include "portal/WireDates.h"

#include "platform/Cp1252.h"
#include "platform/Regional.h"

#include <QFile>

#include <string>

namespace zv::portal {

namespace {

// The most records an answer carries: the client reads the count as a
// 16-bit number.
constexpr int kMostRecords = 32767;

// The column order is the index scheme that status and appendRecord read: 7 lido, 8 apagado, 10
// ativacao, 11 expiracao, 13 valor. COALESCE turns NULL texts into '', so an empty view means
// "none". d.valor is left bare so that isNull(13) can tell a missing amount from zero.
constexpr const char* kRecordColumns
    = "SELECT COALESCE(c.nome, ''), d.tipo, d.id, d.descricao, d.arquivo, d.tamanho, "
      "COALESCE(d.publicado, ''), COALESCE(d.lido, ''), COALESCE(d.apagado, ''), COALESCE(u.nome, ''), "
      "COALESCE(d.ativacao, ''), COALESCE(d.expiracao, ''), COALESCE(d.vencimento, ''), d.valor, "
      "COALESCE(d.backup, '') "
      "FROM documento d LEFT JOIN cliente c ON c.id = d.cliente_id "
      "LEFT JOIN usuario u ON u.id = d.usuario_id ";

// kField goes between two fields of a record and kRecord between two records, never after the last
// one; appendField blanks these sequences inside stored text.
const std::string kField = ">@%";
const std::string kRecord = "<!#";

// A stored text as one field: line breaks and the answer's own delimiters
// would split the record, so they become blanks.
void appendField(std::string& out, std::string_view value)
{
    // Scanning starts at the old size, so only the appended value is changed. A delimiter is
    // broken by blanking its first byte: "a>@%b" becomes "a @%b".
    const size_t start = out.size();
    out.append(value);
    for (size_t i = start; i < out.size(); ++i) {
        char& c = out[i];
        if (c == '\r' || c == '\n')
            c = ' ';
        else if (i + 2 < out.size()
                 && ((c == '>' && out[i + 1] == '@' && out[i + 2] == '%')
                     || (c == '<' && out[i + 1] == '!' && out[i + 2] == '#')
                     || (c == '|' && out[i + 1] == '*' && out[i + 2] == '+')))
            c = ' ';
    }
}

// Returns the text after the last dot: "nota.fiscal.pdf" gives "pdf". A name with no dot, or one
// ending in a dot, gives an empty view.
std::string_view extension(std::string_view fileName)
{
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
}

// Only ASCII letters change, so the other bytes of UTF-8 text pass through intact.
void appendUpper(std::string& out, std::string_view text)
{
    for (char c : text)
        out.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
}

// The first rule that holds wins: deleted, then expired, then waiting, then read or active. Dates
// are ISO texts compared as strings with today's ISO day. The tests are strict, so a document
// expiring today is not yet expired and one activating today is already active.
const char* status(const Statement& row, const std::string& today)
{
    if (!row.utf8(8).empty())
        return "Apagado";
    const std::string_view expiry = row.utf8(11);
    if (!expiry.empty() && expiry < today)
        return "Expirado";
    const std::string_view activation = row.utf8(10);
    if (!activation.empty() && activation > today)
        return "Aguardando";
    return row.utf8(7).empty() ? "Ativo" : "Lido";
}

// Writes fields 0 to 16 in the order the comments number them. Field 6 comes from the file name
// rather than a column, and field 15 stays empty when the amount is NULL.
void appendRecord(std::string& out, const Statement& row, const std::string& today)
{
    appendField(out, row.utf8(0)); // 0 client company
    out += kField;
    appendField(out, row.utf8(1)); // 1 type letter
    out += kField;
    out += std::to_string(row.integer(2)); // 2 ID
    out += kField;
    appendField(out, row.utf8(3)); // 3 description
    out += kField;
    appendField(out, row.utf8(4)); // 4 file name
    out += kField;
    out += std::to_string(row.integer(5)); // 5 size
    out += kField;
    appendUpper(out, extension(row.utf8(4))); // 6 kind of file
    out += kField;
    out += status(row, today); // 7 status
    out += kField;
    appendWireDate(out, row.utf8(6)); // 8 published
    out += kField;
    appendWireDate(out, row.utf8(7)); // 9 read
    out += kField;
    appendWireDate(out, row.utf8(8)); // 10 deleted
    out += kField;
    appendField(out, row.utf8(9)); // 11 sender
    out += kField;
    appendWireDate(out, row.utf8(10)); // 12 activation
    out += kField;
    appendWireDate(out, row.utf8(11)); // 13 expiry
    out += kField;
    appendWireDate(out, row.utf8(12)); // 14 due
    out += kField;                     // 15 amount
    if (!row.isNull(13))
        out += platform::Regional::number(row.real(13), 2).toStdString();
    out += kField;
    appendWireDate(out, row.utf8(14)); // 16 backup
}

// whereClause and orderClause put their checked values straight into the SQL text, so nothing is
// bound. The LIMIT keeps the count within what the client can read.
Reply consultation(PortalContext& context, const SignedIn& who, const ConsultaFilter& filter)
{
    const std::string sql = std::string(kRecordColumns) + "WHERE " + whereClause(filter, who.office.id, context.today())
        + " ORDER BY " + orderClause(filter) + " LIMIT " + std::to_string(kMostRecords);
    Statement row = context.store.database().prepare(sql);
    const std::string today = isoDay(context.today()).toStdString();
    std::string records;
    int count = 0;
    while (row.step()) {
        // The post-increment puts the separator before every record but the first.
        if (count++)
            records += kRecord;
        appendRecord(records, row, today);
    }
    // The body has three lines: kSistema, every record on one line (appendField removed their line
    // breaks), then the count. With no match the middle line is empty and the count is 0.
    const QString body = kSistema + QStringLiteral("\r\n")
        + QString::fromUtf8(records.data(), qsizetype(records.size())) + QStringLiteral("\r\n")
        + QString::number(count);
    return text(body);
}

// The file of a document the office still has, or nothing: an empty body is
// how the client learns that the portal has no such document.
Reply retrieval(PortalContext& context, const SignedIn& who, const QueryString& query)
{
    const auto id = query.integer(QStringLiteral("ia"));
    const auto document = id ? context.store.document(who.office.id, *id) : std::nullopt;
    // A deleted document, or a stored name containing '/' or starting with '.' (such as "../x" or
    // "a/b"), gets the empty body, so the joined path always names an entry directly in
    // documentsDir.
    if (!document || !document->deleted.isEmpty() || document->storedFile.contains(QLatin1Char('/'))
        || document->storedFile.startsWith(QLatin1Char('.')))
        return empty();
    QFile file(context.documentsDir() + QLatin1Char('/') + document->storedFile);
    if (!file.open(QIODevice::ReadOnly))
        return empty();
    const QByteArray content = file.readAll();
    // The backup is marked only after the content was read, so a failed open leaves the backup
    // moment as it was.
    context.store.recordBackup(document->id, isoMoment(context.now()));
    return bytes(content);
}

} // namespace

Reply consultationPage(PortalContext& context, const QueryString& query)
{
    const Admission admission = admit(context, query);
    // With "ia", a failed sign-in also answers with an empty body rather than the refusal, so the
    // retrieving client takes it as a missing document.
    if (query.has(QStringLiteral("ia")))
        return admission.signedIn ? retrieval(context, *admission.signedIn, query) : empty();
    if (!admission.signedIn)
        return admission.refusal;
    const FilterParse parsed = parseFilter(query);
    if (!parsed.filter)
        return refusal(Refusal::BadRequest, parsed.error);
    return consultation(context, *admission.signedIn, *parsed.filter);
}

} // namespace zv::portal
