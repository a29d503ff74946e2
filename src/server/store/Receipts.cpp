/*
 * Stores the answer given to each batch under its account and id, so that `find` can return it
 * when the batch comes again.
 */
#include "server/store/Receipts.h"

#include "platform/base/Loop.h"

#include <algorithm>

namespace lunaveil {

bool Receipts::isId(std::string_view text)
{
    const auto isDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    // Upper-case digits are refused, so one id can't appear in two spellings.
    return text.size() == ID_LENGTH && std::ranges::all_of(text, isDigit);
}

std::optional<std::string> Receipts::find(std::string_view userId, std::string_view batchId)
{
    return _database.text("SELECT answer FROM receipts WHERE account = ? AND batch = ?", {userId, batchId});
}

// The order of the rows is the order in which they were kept: a clock may stand still, or go back.
void Receipts::keep(std::string_view userId, std::string_view batchId, std::string_view answer)
{
    const int64_t now = Loop::current().wallTime().count();
    // Clears old answers of all accounts, not just this one's.
    _database.run("DELETE FROM receipts WHERE answered < ?", {now - KEPT_FOR.count()});
    _database.run("INSERT INTO receipts (account, batch, answered, answer) VALUES (?, ?, ?, ?)",
                  {userId, batchId, now, answer});
    _database.run("DELETE FROM receipts WHERE account = ?1 AND rowid <= (SELECT rowid FROM receipts"
                  " WHERE account = ?1 ORDER BY rowid DESC LIMIT 1 OFFSET ?2)",
                  {userId, MOST_BY_ACCOUNT});
}

void Receipts::passOn(std::string_view guestId, std::string_view heirId)
{
    // If the heir already has an answer under the same batch id, that one stands, and the guest's
    // row stays where it is instead of failing the whole update.
    _database.run("UPDATE OR IGNORE receipts SET account = ? WHERE account = ?", {heirId, guestId});
}

} // namespace lunaveil
