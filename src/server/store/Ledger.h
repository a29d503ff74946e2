#pragma once

#include "multi/controller/server/Settlement.h"
#include "server/Catalogue.h"
#include "server/store/Store.h"

namespace lunaveil {

/// What play does to an account, whether a device reports it or it takes place on this server. Each operation
/// belongs inside `Accounts::update`.
class Ledger {
public:
    /// Gives back the stakes of the games that the last run of the server left unfinished.
    Ledger(Store& store, const Catalogue& catalogue);

    /// Whether the player has the level for the room and can pay its bet.
    static bool mayEnter(const Account& account, const RoomVO& room);

    /// The bet, the price of a rematch and the cooldown; for every round of a tourney. `rounds` is the number of
    /// rounds of this room that the game is to count for, in the streak prizes that they may pay.
    void startGame(Account& account, const RoomVO& room, bool isRematch, int rounds = 1);
    /// The end of a duel, or of the player's tourney with the progress of all its rounds.
    Prizes endMatch(Account& account, const RoomVO& room, double progress, bool won);
    void endBonusGame(Account& account, const RoomVO& room, double gameProgress, double xpProgress);

    /// Like `startGame`, for a game on this server: what it takes is a stake until `releaseStake`.
    void stakeGame(Account& account, const RoomVO& room, bool isRematch);
    void releaseStake(std::string_view userId);

    /// Both refuse what the player has no right to.
    void skipCooldown(Account& account, std::string_view roomType);
    void awardDailyBonus(Account& account);

    /// A streak's prize, paid only while a game of the account is open or has only just ended, and no more often
    /// than its boards could pay it.
    void awardPrize(Account& account, int32_t amount);
    /// A helper bought in a game may make a streak one card longer: a joker lies on the pile, an undone card can
    /// be played again.
    void helperBought(Account& account, Price paid);

    /// Moves a guest's progress to a signed-in account, and retires the guest.
    void merge(Account& account, const Account& guest);

private:
    struct Mode {
        Cooldown Account::*cooldown;
        int32_t length;
        int32_t unlockCost;
    };

    Mode modeOf(std::string_view roomType) const;
    void setCooldown(Account& account, const RoomVO& room, bool won, bool gameStart) const;
    void endGame(Account& account) const;
    bool isPlaying(const Account& account);
    void addProgress(Account& account, const Account& guest, bool withGifts) const;
    void refundStakes();

    Store& _store;
    const Catalogue& _catalogue;
};

} // namespace lunaveil
