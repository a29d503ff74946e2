#pragma once

#include "server/store/Ledger.h"

namespace lunaveil {

/// Books the calls that a device has queued: its games against bots, its purchases and its settings.
/// It runs inside `Accounts::update`, which makes the whole batch one transaction.
class Batch {
public:
    /// A longer queue goes in several batches.
    static constexpr size_t MAX_CALLS = 200;
    /// The ciphered text of a batch, at most: the longest call that the game makes, a gift to 50 friends, takes
    /// about 2.2 KB of JSON. This allows 3 KB for each, and a third more for Base64; past it a batch is refused
    /// before it is read.
    static constexpr size_t MAX_DATA = MAX_CALLS * 3 * 1024 * 4 / 3;

    Batch(Store& store, Ledger& ledger, const Catalogue& catalogue, Account& account);

    /// Returns a result for each call. A call that is refused changes nothing and spoils no other.
    Value process(const Value& calls);

    /// The tutorials that the player has now seen for the first time.
    const std::vector<std::string>& newTutorials() const { return _newTutorials; }

private:
    void book(std::string_view endpoint, const Value& params);

    void startGame(const Value& params);
    void endBonusGame(const Value& params);
    void endDuelGame(const Value& params);
    void endTourneyGame(const Value& params);
    void updateLeaderboard(const Value& params);
    void skipCooldown(const Value& params);
    void removeCoins(const Value& params);
    void removeCash(const Value& params);
    void awardPrize(const Value& params);
    void rateGame(const Value& params);
    void changeLocale(const Value& params);
    void setTutorialStep(const Value& params);
    void awardTrophy(const Value& params);
    void removeHelper(const Value& params);
    void addHelper(const Value& params);
    void deleteMessages(const Value& params);
    void sendGift(const Value& params);

    const RoomVO& roomOf(const Value& params) const;
    const RoomVO& closeOpenGame(const Value& params);
    const HelperVO& helperOf(const Value& name) const;
    bool isPlayer(std::string_view userId) const;
    double progressOf(const Value& params, double most) const;

    Store& _store;
    Ledger& _ledger;
    const Catalogue& _catalogue;
    Account& _account;
    std::vector<std::string> _newTutorials;
};

} // namespace lunaveil
