#pragma once

#include "multi/model/vos/PlayingCard.h"
#include "platform/tween/Tween.h"

namespace lunaveil {

class Button;
class Card;
class HelperToolTip;
class TouchEvent;
struct GameTable;

/// Undo, extra cards, the joker and extra time in play: asking for them, paying, and showing what they bring.
///
/// The local host charges a use by itself. With the game server the table checks the price before it asks, and
/// books the use on the device when the answer is a success.
class TableHelpers {
public:
    explicit TableHelpers(GameTable& table) : _table(table) {}

    /// Sets the stocks of jokers and undos with which a game starts.
    void grantFreeUses(int round);
    /// Gives a control its tooltip, for the helper that its data names.
    void watch(Button& button);
    void watch(Card& joker);
    void hideToolTip();

    void onUndo();
    void onExtraCards();
    void onExtraJoker();
    void onUndoResponse(const Value& params);
    void onExtraCardsResponse(const Value& params);
    void onExtraJokerResponse(const Value& params);
    void onActivateHelper(std::string_view helper);
    /// Sends a helper's command; only the answer to one that was asked for is taken.
    void ask(std::string_view command, const Value& params = {});

    /// Meanwhile no move may start: table and host would apply the two in different orders.
    bool awaitsAnswer() const { return _awaitsAnswer; }
    /// Meanwhile the deck's top card is not the host's.
    bool cardsArriving() const { return !_arrivals.empty(); }
    /// Puts all that are still under way on the deck.
    void hurryExtraCards();

private:
    /// Ends the wait and settles the price; false when the helper was not granted.
    bool takeAnswer(std::string_view helper, const Value& params, std::string_view error, bool refusalMeansNoMoney);
    void bringExtraCards(const CardPile& cards);
    void landJoker();
    void onHelperTouch(const TouchEvent& event, const DisplayObject& control, const std::string& helper);

    GameTable& _table;
    Ref<HelperToolTip> _helperToolTip;
    /// The flights of the extra cards, the next to arrive first.
    std::vector<Tween> _arrivals;
    bool _awaitsAnswer = false;
};

} // namespace lunaveil
