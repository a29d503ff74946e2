#pragma once

#include "multi/model/vos/UserVO.h"

namespace lunaveil {

/// A wait that goes on while the server is down.
struct Cooldown {
    /// In milliseconds since 1970.
    int64_t ends = 0;
    /// In seconds. No more than this is ever left, even after the clock has been set back.
    int32_t length = 0;

    static Cooldown starting(int32_t seconds);
    /// Rounded up.
    int32_t secondsLeft() const;

    static constexpr auto fields()
    {
        return std::tuple{field("ends", &Cooldown::ends), field("length", &Cooldown::length)};
    }
};

/// A helper that a friend has sent, until it is accepted or deleted.
struct Gift {
    std::string id;
    std::string helper;
    std::string senderId;
    std::string senderName;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &Gift::id), field("helper", &Gift::helper), field("senderId", &Gift::senderId),
                          field("senderName", &Gift::senderName)};
    }
};

/// What a guest has won on one day of UTC. The daily boards list only signed-in players, and take these wins over
/// if the guest signs in that same day.
struct DayTally {
    /// Days since 1970.
    int64_t day = 0;
    int64_t wins = 0;
    int64_t coins = 0;

    static constexpr auto fields()
    {
        return std::tuple{field("day", &DayTally::day), field("wins", &DayTally::wins),
                          field("coins", &DayTally::coins)};
    }
};

/// All that the server knows of one player. `fields` lists what is kept beside the player's own record.
struct Account {
    UserVO user;
    /// In milliseconds since 1970; 0 for an account that no device has used yet.
    int64_t lastActive = 0;

    bool firstRun = true;
    bool mergeBonusPaid = false;
    /// A guest's own purse and bonuses have joined this account, which happens only once.
    bool tookGuestsPurse = false;
    int64_t coinsWon = 0;
    /// What the account was given rather than won: its starting purse, its daily bonuses and the like.
    Price granted;
    /// Of the game that the account began last: the cards in a row that it may still make, and when it ended, in
    /// milliseconds since 1970 (0 while it goes on). Each streak's prize takes as many cards as a streak is long.
    int32_t streakCards = 0;
    int64_t gameEnded = 0;
    /// The room of the game that the device has started by itself and not yet reported the end of.
    std::string openRoom;
    Cooldown bonusCooldown;
    Cooldown duelCooldown;
    Cooldown tourneyCooldown;
    Cooldown dailyBonusCooldown;
    /// The stock, by helper name.
    std::map<std::string, int32_t, std::less<>> helpers;
    std::map<std::string, bool, std::less<>> tutorials;
    std::vector<std::string> trophies;
    std::vector<Gift> gifts;
    DayTally guestDay;

    const std::string& id() const { return user.userId; }
    bool isGuest() const { return id().starts_with("GUEST"); }

    /// No balance falls below 0 or overflows.
    void earn(Price amount);
    /// Earns what is a gift rather than a win.
    void receive(Price gift);
    /// False, and nothing changes, when the player has less.
    bool spend(Price amount);
    /// False when the stock of that helper is empty.
    bool takeFromStock(std::string_view helper);

    static constexpr auto fields()
    {
        return std::tuple{field("firstRun", &Account::firstRun),
                          field("mergeBonusPaid", &Account::mergeBonusPaid),
                          field("tookGuestsPurse", &Account::tookGuestsPurse),
                          field("coinsWon", &Account::coinsWon),
                          field("granted", &Account::granted),
                          field("streakCards", &Account::streakCards),
                          field("gameEnded", &Account::gameEnded),
                          field("openRoom", &Account::openRoom),
                          field("bonusCooldown", &Account::bonusCooldown),
                          field("duelCooldown", &Account::duelCooldown),
                          field("tourneyCooldown", &Account::tourneyCooldown),
                          field("dailyBonusCooldown", &Account::dailyBonusCooldown),
                          field("helpers", &Account::helpers),
                          field("tutorials", &Account::tutorials),
                          field("trophies", &Account::trophies),
                          field("gifts", &Account::gifts),
                          field("guestDay", &Account::guestDay)};
    }
};

/// Adds within the range that a player's numbers have, 0 to the largest 32-bit integer.
void addCapped(int32_t& total, int64_t amount);

} // namespace lunaveil
