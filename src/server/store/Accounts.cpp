/*
 * Keeps each player as one row with two JSON texts, the player's own record and the server's
 * books, beside the columns that queries select and sort by. `find` puts an account together from
 * its row and `save` writes it back; `update` wraps both in a transaction. New accounts all pass
 * through `create`, which saves them before they are returned. A retired guest leaves an entry in
 * `mergedGuests`, through which `find` leads to the heir.
 */
#include "server/store/Accounts.h"

#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "server/Refusal.h"
#include "server/Secrets.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

constexpr std::array MOODS{"Amber", "Bold",  "Brave", "Calm",  "Dusky", "Fair",  "Frosty", "Gentle",
                           "Hazel", "Jolly", "Keen",  "Lucky", "Merry", "Misty", "Noble",  "Quiet",
                           "Rosy",  "Sly",   "Sunny", "Swift", "Tawny", "Wild",  "Wise",   "Witty"};
constexpr std::array CREATURES{"Badger", "Bear",  "Crane", "Deer",  "Dove", "Elk",  "Falcon", "Finch",
                               "Fox",    "Hare",  "Heron", "Lark",  "Lynx", "Moth", "Newt",   "Otter",
                               "Owl",    "Raven", "Robin", "Stoat", "Swan", "Toad", "Wolf",   "Wren"};

} // namespace

std::optional<Account> Accounts::find(std::string_view id)
{
    // An id that was never merged has no heir, so `coalesce` falls back to the id itself. Only one
    // step is followed: an heir's own heir is not looked for.
    auto row = _database.query("SELECT user, books, lastActive FROM accounts"
                               " WHERE id = coalesce((SELECT heir FROM mergedGuests WHERE guest = ?1), ?1)",
                               {id});
    if (!row.next())
        return std::nullopt;
    // The books come first, since they make the whole account. The user and `lastActive` are not
    // among its `fields` and are filled in after.
    auto account = fromValue<Account>(json::parse(row.text(1)));
    account.user = UserVO(json::parse(row.text(0)));
    account.lastActive = row.number(2);
    return account;
}

void Accounts::save(const Account& account)
{
    // An existing row keeps the `name` and `signedIn` that it was inserted with; a later save
    // changes only the other columns.
    _database.run("INSERT INTO accounts (id, name, signedIn, lastActive, user, books) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                  " ON CONFLICT (id) DO UPDATE SET lastActive = ?4, user = ?5, books = ?6",
                  {account.id(), account.user.username, int64_t{!account.isGuest()}, account.lastActive,
                   json::stringify(account.user.toObject()), json::stringify(toValue(account))});
}

void Accounts::update(std::string_view id, const std::function<void(Account&)>& change)
{
    // When the refusal or `change` throws, nothing is kept. `change` works on a copy that is saved
    // after it returns, so whatever it saves of the same account by itself is overwritten.
    _database.transaction([&] {
        std::optional<Account> account = find(id);
        Refusal::unless(account.has_value(), "unknown player", Refusal::unauthorized);
        change(*account);
        save(*account);
    });
}

Account Accounts::createGuest(Price purse)
{
    // `Account::isGuest` goes by this prefix alone, so ids of signed-in players must never begin
    // with it.
    return create("GUEST" + unguessableId(), freeGuestName(), purse);
}

Account Accounts::createSignedIn(std::string name, Price purse)
{
    return create("USER" + unguessableId(), std::move(name), purse);
}

Account Accounts::create(std::string id, std::string name, Price purse)
{
    Account account;
    account.user.userId = std::move(id);
    account.user.username = std::move(name);
    account.user.photoPath = "anonymous";
    account.user.locale = "en";
    account.user.country = "us";
    account.user.xpLevel = 1;
    // Received rather than earned, so that the starting purse also counts in `granted`.
    account.receive(purse);
    save(account);
    return account;
}

std::string Accounts::freeGuestName()
{
    Random& random = Loop::current().random();
    // The first try draws from 24 moods, 24 creatures and the numbers 10 to 99, 51,840 names in
    // all. Each name that is taken doubles the range of numbers, to 10 to 189 and so on, so the
    // search gets easier as the names fill up.
    for (size_t numbers = 90;; numbers *= 2) {
        const char* mood = MOODS[random.index(MOODS.size())];
        const char* creature = CREATURES[random.index(CREATURES.size())];
        std::string name = fmt::format("{} {} {}", mood, creature, 10 + random.index(numbers));
        if (!_database.number("SELECT 1 FROM accounts WHERE name = ?", {name}))
            return name;
    }
}

void Accounts::retire(const Account& guest, const Account& heir)
{
    // Between these two statements the guest's id finds no account; after the second it finds the
    // heir.
    _database.run("DELETE FROM accounts WHERE id = ?", {guest.id()});
    _database.run("INSERT INTO mergedGuests (guest, heir) VALUES (?, ?)", {guest.id(), heir.id()});
}

std::vector<Accounts::Friend> Accounts::friendsOf(const Account& account)
{
    std::vector<Friend> friends;
    if (account.isGuest())
        return friends;
    friends.reserve(MAX_FRIENDS);
    auto rows = _database.query("SELECT id, json_extract(user, '$.username'), json_extract(user, '$.photoPath'),"
                                " json_extract(user, '$.xpPoints'), json_extract(user, '$.coins'),"
                                " json_extract(user, '$.winnings')"
                                " FROM accounts WHERE signedIn AND id != ? ORDER BY lastActive DESC LIMIT ?",
                                {account.id(), MAX_FRIENDS});
    const auto int32At = [&](int column) { return static_cast<int32_t>(rows.number(column)); };
    while (rows.next())
        friends.push_back({std::string(rows.text(0)), std::string(rows.text(1)), std::string(rows.text(2)), int32At(3),
                           int32At(4), int32At(5)});
    return friends;
}

} // namespace lunaveil
