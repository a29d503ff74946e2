#pragma once

#include "platform/base/Files.h"
#include "platform/base/Value.h"

#include <functional>
#include <future>

struct sqlite3;
struct sqlite3_stmt;

namespace lunaveil {

/// An SQLite file. Values reach a statement only as bound parameters; failures throw `std::runtime_error`.
class Database {
public:
    using Parameter = std::variant<int64_t, std::string_view>;
    using Parameters = std::initializer_list<Parameter>;

    /// The rows of a query, one after the other. Only one may be open for the same SQL.
    class Rows {
    public:
        Rows(const Rows&) = delete;
        ~Rows();

        /// Steps to the first row, then to each further one.
        bool next();
        int64_t number(int column) const;
        /// Valid until the next step.
        std::string_view text(int column) const;

    private:
        friend class Database;
        explicit Rows(sqlite3_stmt* statement) : _statement(statement) {}

        sqlite3_stmt* _statement;
    };

    explicit Database(const files::Path& file);
    ~Database();
    Database(const Database&) = delete;

    /// Several statements without parameters.
    void script(const char* sql);
    Rows query(std::string_view sql, Parameters parameters = {});
    void run(std::string_view sql, Parameters parameters = {}) { query(sql, parameters).next(); }
    /// The first column of the first row; nothing without a row.
    std::optional<int64_t> number(std::string_view sql, Parameters parameters = {});
    std::optional<std::string> text(std::string_view sql, Parameters parameters = {});

    /// All of `work` or, when it throws, none. Transactions nest; the outermost one outlives the process.
    void transaction(const std::function<void()>& work);

private:
    void onCommit(int logPages);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    TextMap<sqlite3_stmt*> _statements;
    std::future<void> _checkpoint;
    /// The length of the log when that began.
    int _checkpointPages = 0;
};

} // namespace lunaveil
