#pragma once

#include "platform/base/Scope.h"
#include "platform/base/Value.h"

namespace lunaveil {

class Image;

/// The other games that are promoted in each slot, and the one on show.
class CrossPromotionModel {
public:
    static constexpr std::string_view MODES_LOCKED_SLOT = "out_of_lives";
    static constexpr std::string_view MORE_GAMES_SLOT = "more_games";
    static constexpr std::string_view START_GAME_SLOT = "in_game";

    static inline bool ENABLE_CROSS_PROMOTION = true;

    /// Does nothing without an address.
    void loadCrossPromoData(const std::string& address);
    void onCrossPromoData(std::string_view text);
    void preloadPromoImages();

    bool hasPromoGames(std::string_view slot, bool several = false) const;
    /// Picks a game by weight, shows it in `picture` and gives its name; "" for an empty slot.
    std::string getPromoGame(std::string_view slot, const Ref<Image>& picture);
    /// The same for the game after the current one, or with a `direction` of 0 or less the one before.
    std::string getNextGame(std::string_view slot, const Ref<Image>& picture, int direction);
    /// Records the click and opens the current game's store page.
    void gotoPromoGame(std::string_view slot);

    /// The address of the game's picture that is nearest in size to the panel's.
    static std::string getPicturePath(const Value& game);

private:
    const Value::List& gamesOf(std::string_view slot) const;
    std::string show(const Value& game, const Ref<Image>& picture);
    static void loadPicture(const Value& game, const Ref<Image>& picture);

    TextMap<Value::List> _slots;
    Value _currentGame;
    Scope _scope;
};

} // namespace lunaveil
