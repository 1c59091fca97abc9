/*
 * Wraps SQLite in three types. Database owns one connection. Statement prepares, binds, steps and
 * reads one query on that connection. Transaction brackets writes with BEGIN IMMEDIATE and, when
 * it is destroyed while m_open is set, a rollback. Every failing SQLite call becomes a StoreError
 * carrying SQLite's message. A Statement keeps the raw connection pointer without owning it, so it
 * must not outlive its Database. The views utf8 returns point into SQLite's row buffer and stay
 * valid only until the next step, reset or finalize.
 */
#include "portal/Database.h"

#include <sqlite3.h>

#include <utility>

namespace zv::portal {

Database::Database(const QString& path)
{
    const QByteArray file = path.toUtf8();
    // FULLMUTEX opens the connection in serialized mode, so one handle may be used from several
    // threads.
    const int code = sqlite3_open_v2(file.constData(), &m_db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // SQLite can return a handle even when opening fails, so its message is read first and the
        // handle is then closed.
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError("não foi possível abrir o banco " + path.toStdString() + ": " + reason);
    }
    // Waits up to 5000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // A damaged or foreign file shows itself at the first read; say so here,
    // before anything tries to write into it.
    exec("SELECT count(*) FROM sqlite_master");
}

Database::~Database()
{
    sqlite3_close(m_db);
}

void Database::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : lastError();
        sqlite3_free(message);
        throw StoreError("erro no banco do portal: " + reason);
    }
}

Statement Database::prepare(std::string_view sql)
{
    return Statement(m_db, sql);
}

std::int64_t Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

std::string Database::lastError() const
{
    return sqlite3_errmsg(m_db);
}

Statement::Statement(sqlite3* db, std::string_view sql)
    : m_db(db)
{
    // The explicit length lets sql be a view that is not null-terminated.
    check(sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_stmt, nullptr), "preparar");
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

// The source's statement is set to null so its destructor finalizes nothing; m_db is only shared,
// not owned.
Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db)
    , m_stmt(std::exchange(other.m_stmt, nullptr))
{}

void Statement::check(int code, const char* what) const
{
    // ROW and DONE count as success so that step can pass its own result code through.
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        throw StoreError(std::string("erro no banco do portal (") + what + "): " + sqlite3_errmsg(m_db));
}

Statement& Statement::bind(int index, std::int64_t value)
{
    check(sqlite3_bind_int64(m_stmt, index, value), "parâmetro");
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    check(sqlite3_bind_double(m_stmt, index, value), "parâmetro");
    return *this;
}

Statement& Statement::bind(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this returns.
    check(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT), "parâmetro");
    return *this;
}

Statement& Statement::bind(int index, const std::optional<QString>& value)
{
    return value ? bind(index, *value) : bindNull(index);
}

Statement& Statement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index), "parâmetro");
    return *this;
}

bool Statement::step()
{
    const int code = sqlite3_step(m_stmt);
    check(code, "consulta");
    return code == SQLITE_ROW;
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // Bindings are cleared as well, so a reused statement starts with every parameter NULL.
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

std::string_view Statement::utf8(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives an empty view, the same as ''; callers use isNull to tell the two apart.
    // The text is fetched before its byte count, the order SQLite asks for.
    return bytes ? std::string_view(bytes, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

QString Statement::text(int column) const
{
    const std::string_view bytes = utf8(column);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

Transaction::Transaction(Database& db)
    : m_db(db)
{
    // IMMEDIATE takes the write lock at once, so a lock conflict shows up here rather than at the
    // first write.
    m_db.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (m_open) {
        // The error is swallowed because a throw from a destructor that runs during unwinding
        // would terminate the program.
        try {
            m_db.exec("ROLLBACK");
        } catch (const StoreError&) {
        }
    }
}

void Transaction::commit()
{
    // m_open is cleared only after COMMIT succeeds.
    m_db.exec("COMMIT");
    m_open = false;
}

} // namespace zv::portal
