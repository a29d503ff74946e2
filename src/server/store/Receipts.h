#pragma once

#include "platform/base/Time.h"
#include "server/store/Database.h"

namespace lunaveil {

/// The answers to the batches that each account has had booked, by the id that its device gave the batch. A device
/// that never heard the answer sends the batch again under the same id, and is answered from here.
///
/// Each is kept long enough to cover a game that restarts and a device that stays offline for a while, and an
/// account holds only its latest ones.
class Receipts {
public:
    static constexpr Millis KEPT_FOR = std::chrono::days(30);
    static constexpr int64_t MOST_BY_ACCOUNT = 500;
    /// An id is this many lower-case hexadecimal digits.
    static constexpr size_t ID_LENGTH = 32;

    explicit Receipts(Database& database) : _database(database) {}

    static bool isId(std::string_view text);

    std::optional<std::string> find(std::string_view userId, std::string_view batchId);
    /// Also forgets those that are too old, and those of the account beyond its most.
    void keep(std::string_view userId, std::string_view batchId, std::string_view answer);
    /// A merged guest's batches are the account's from then on.
    void passOn(std::string_view guestId, std::string_view heirId);

private:
    Database& _database;
};

} // namespace lunaveil
