#include "server/store/Database.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace lunaveil {

namespace {

constexpr int CHECKPOINT_PAGES = 1000;
constexpr int MAX_LOG_PAGES = 20'000;

/// Copies the log into the database, over a connection of its own. What fails here is left for the next time.
void checkpoint(const std::string& file)
{
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(connection, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

void check(sqlite3* connection, int result)
{
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
        return;
    const char* file = sqlite3_db_filename(connection, "main");
    throw std::runtime_error(fmt::format("{}: {}", file ? file : "database", sqlite3_errmsg(connection)));
}

int bind(sqlite3_stmt* statement, int index, int64_t number)
{
    return sqlite3_bind_int64(statement, index, number);
}

int bind(sqlite3_stmt* statement, int index, std::string_view text)
{
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

} // namespace

Database::Rows::~Rows()
{
    sqlite3_reset(_statement);
}

bool Database::Rows::next()
{
    const int result = sqlite3_step(_statement);
    check(sqlite3_db_handle(_statement), result);
    return result == SQLITE_ROW;
}

int64_t Database::Rows::number(int column) const
{
    return sqlite3_column_int64(_statement, column);
}

std::string_view Database::Rows::text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return {text, static_cast<size_t>(sqlite3_column_bytes(_statement, column))};
}

Database::Database(const files::Path& file) : _connection(nullptr, sqlite3_close_v2)
{
    // An empty file is an empty database, and its log inherits its permissions.
    if (!exists(file))
        files::replaceAtomically(file, "");

    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    _connection.reset(connection);
    check(connection, result);
    // A commit is with the operating system when it returns, and so survives a kill. It doesn't wait for the
    // disk, which would stall every table, and the frames of a game that shares this thread.
    script("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA cache_size = -16000");
    sqlite3_busy_timeout(connection, 2000);
    const auto onCommit = [](void* self, sqlite3*, const char*, int logPages) {
        static_cast<Database*>(self)->onCommit(logPages);
        return SQLITE_OK;
    };
    sqlite3_wal_hook(connection, onCommit, this);
}

Database::~Database()
{
    for (const auto& [sql, statement] : _statements)
        sqlite3_finalize(statement);
}

// A checkpoint does wait for the disk, so it runs beside the loop. But the log starts over only when nothing was
// committed during one, so a server that never pauses now and then copies the last few pages itself.
void Database::onCommit(int logPages)
{
    if (_checkpoint.valid() && _checkpoint.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    if (logPages < _checkpointPages)
        _checkpointPages = 0;

    if (_checkpointPages >= MAX_LOG_PAGES) {
        sqlite3_wal_checkpoint(_connection.get(), nullptr);
    } else if (logPages >= _checkpointPages + CHECKPOINT_PAGES) {
        _checkpointPages = logPages;
        _checkpoint =
            std::async(std::launch::async, checkpoint, std::string(sqlite3_db_filename(_connection.get(), "main")));
    }
}

void Database::script(const char* sql)
{
    check(_connection.get(), sqlite3_exec(_connection.get(), sql, nullptr, nullptr, nullptr));
}

Database::Rows Database::query(std::string_view sql, Parameters parameters)
{
    sqlite3* connection = _connection.get();
    auto known = _statements.find(sql);
    if (known == _statements.end()) {
        sqlite3_stmt* prepared = nullptr;
        check(connection, sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr));
        known = _statements.emplace(sql, prepared).first;
    }

    sqlite3_stmt* statement = known->second;
    int index = 0;
    for (const Parameter& parameter : parameters)
        check(connection, std::visit([&](auto value) { return bind(statement, ++index, value); }, parameter));
    return Rows(statement);
}

std::optional<int64_t> Database::number(std::string_view sql, Parameters parameters)
{
    Rows rows = query(sql, parameters);
    return rows.next() ? std::optional(rows.number(0)) : std::nullopt;
}

std::optional<std::string> Database::text(std::string_view sql, Parameters parameters)
{
    Rows rows = query(sql, parameters);
    return rows.next() ? std::optional<std::string>(rows.text(0)) : std::nullopt;
}

void Database::transaction(const std::function<void()>& work)
{
    run("SAVEPOINT work");
    try {
        work();
        run("RELEASE work");
    } catch (...) {
        // After some failures, a full disk for one, SQLite has rolled back by itself.
        sqlite3_exec(_connection.get(), "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace lunaveil
