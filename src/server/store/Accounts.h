#pragma once

#include "server/store/Account.h"
#include "server/store/Database.h"

namespace lunaveil {

/// The stored accounts.
class Accounts {
public:
    static constexpr int MAX_FRIENDS = 50;

    /// What any signed-in player may know of another: what the friends bar shows, and what a challenge is fitted to.
    struct Friend {
        std::string id;
        std::string name;
        std::string photo;
        int32_t xpPoints = 0;
        int32_t coins = 0;
        int32_t wins = 0;
    };

    explicit Accounts(Database& database) : _database(database) {}

    /// The id of a guest who has been merged finds the account that took them in.
    std::optional<Account> find(std::string_view id);
    void save(const Account& account);
    /// Reads, changes and saves in one transaction. Refuses an unknown id.
    void update(std::string_view id, const std::function<void(Account&)>& change);

    /// With a name that nobody else has.
    Account createGuest(Price purse);
    Account createSignedIn(std::string name, Price purse);
    /// Removes a guest whose progress has gone to `heir`.
    void retire(const Account& guest, const Account& heir);

    /// The other signed-in players who were most recently active. A guest has no friends.
    std::vector<Friend> friendsOf(const Account& account);

private:
    Account create(std::string id, std::string name, Price purse);
    std::string freeGuestName();

    Database& _database;
};

} // namespace lunaveil
