#pragma once

#include "multi/model/SecondsTicker.h"
#include "multi/model/vos/HelperVO.h"
#include "multi/model/vos/MessageVO.h"

namespace lunaveil {

/// The catalogue of helpers, the player's stock of them, and how a use is paid for.
class HelpersModel {
public:
    static constexpr std::string_view EXTRA_CARDS = HelperVO::EXTRA_CARDS;
    static constexpr std::string_view EXTRA_CARDS_2 = HelperVO::EXTRA_CARDS_2;
    static constexpr std::string_view EXTRA_JOKER = HelperVO::EXTRA_JOKER;
    static constexpr std::string_view EXTRA_TIME = HelperVO::EXTRA_TIME;
    static constexpr std::string_view UNDO = HelperVO::UNDO;

    static constexpr std::string_view IN_GAME_TYPE = HelperVO::IN_GAME_TYPE;
    static constexpr std::string_view FIXED_GAME_TYPE = HelperVO::FIXED_GAME_TYPE;

    /// The seconds between two gifts, by helper.
    static inline TextMap<int32_t> COOLDOWNS;

    HelpersModel();

    /// Rebuilds the catalogue with empty stocks, which ends the life of every pointer into it.
    void loadHelpers(const Value& rows);
    void loadUserHelpers(const Value& helpers);

    const HelperVO* getHelper(std::string_view name) const;
    int32_t getAmount(std::string_view name) const;
    int32_t getCooldown(std::string_view name) const;
    /// The number of cards that one use deals.
    int32_t getCards(std::string_view name) const;
    bool maxReached(std::string_view name) const;
    std::vector<HelperVO> inGameHelpers() const;
    std::vector<HelperVO> giftHelpers() const;
    std::vector<std::string> filterByMode(std::vector<std::string> names, std::string_view roomType) const;
    std::vector<HelperVO> filterByMode(std::vector<HelperVO> helpers, std::string_view roomType) const;

    bool canAfford(std::string_view name) const;
    /// Takes a use from the stock, else pays for it; opens "noCurrencyAlert" when the player can't.
    /// `localOnly` is for uses that the game server has booked itself.
    bool useHelper(std::string_view name, bool localOnly = false);
    /// The paid uses since the last clear, by helper.
    const TextMap<int32_t>& helpersBought() const { return _helpersBought; }
    bool hasBought(std::string_view name) const { return _helpersBought.contains(name); }
    /// A game begins: none bought yet, and no tutorial's use to come, which the game server forgets too.
    void clearHelpersBought();
    const std::vector<std::string>& giftsUsed() const { return _giftsUsed; }

    /// These three change the stock without announcing, storing or reporting it.
    void addLocalGift(std::string_view name);
    void removeLocalGift(std::string_view name);
    void clearLocalGift(std::string_view name);

    void makeZeroCost(std::string_view name);
    void restoreNormalCost(std::string_view name);
    void restoreAllCosts();
    /// Against people the game server gives the helper of a tutorial that has begun free to the player's next
    /// command alone, whether the tutorial still shows or not. Told of each command on its way, with the helper that
    /// it asks for, the uses that the server books (`localOnly`) are priced as it prices them.
    void noteCommandSent(std::string_view helper);

    void registerMessages(const Value& requests);
    void acceptGift(std::string_view name, std::string_view requestId);
    void sendGiftBack(MessageVO message);
    void clearMessages() { _messages.clear(); }
    bool hasMessages() const { return !_messages.empty(); }
    const std::vector<MessageVO>& messages() const { return _messages; }
    std::vector<MessageVO> giftsPendingAccept() const;

private:
    HelperVO* find(std::string_view name);
    bool suitsMode(std::string_view name, std::string_view roomType) const;
    void useFromStock(HelperVO& helper, bool localOnly);
    bool buy(const HelperVO& helper, bool localOnly);
    int32_t bookedPrice(const HelperVO& helper);
    void activate(const HelperVO& helper, int32_t price);
    void onTick(int32_t elapsed);
    void store() const;

    bool _loaded = false;
    std::vector<HelperVO> _helpers;
    std::vector<MessageVO> _messages;
    TextMap<int32_t> _costsToRestore;
    /// Each tutorial's free use is news to the server once, not again when the tutorial shows again.
    std::set<std::string, std::less<>> _taught;
    /// Free for the next command, and then for the answer to it.
    std::string _taughtForNextCommand;
    std::string _freeOnItsWay;
    std::vector<std::string> _giftsUsed;
    TextMap<int32_t> _helpersBought;
    SecondsTicker _ticker;
};

} // namespace lunaveil
