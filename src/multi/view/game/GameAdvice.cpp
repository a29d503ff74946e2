// The match view's side towards those who think for the player: the tutorials and the bots.

#include "multi/controller/Context.h"
#include "multi/controller/LocalController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/server/BotController.h"
#include "multi/controller/server/BotTuning.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/game/Board.h"
#include "multi/view/game/Card.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/GameTable.h"

namespace lunaveil {
namespace {

// No slot has this index, so `getNextMoveOutcome` and `getTutorialData` find no pile for it and
// take it to mean the deck.
constexpr int DECK_MOVE = -1;
constexpr float BUBBLE_MARGIN = 2;

// Takes the card's middle, not its corner. Around (200, 300) a card of 87 by 129 spans (156.5,
// 235.5) to (243.5, 364.5), to which the margin is added.
TutorialBubble bubbleAround(Point center, float rotation = 0)
{
    const Rect box = Rect::between(center - Card::halfSize(), center + Card::halfSize()) //
                         .inflated(BUBBLE_MARGIN, BUBBLE_MARGIN);
    return {"roundRect", box.x, box.y, box.width, box.height, rotation};
}

TutorialArrow arrowAt(const TutorialBubble& bubble, std::string side)
{
    TutorialArrow arrow = TutorialsModel::determineArrowByDirection({.direction = std::move(side)}, bubble.bounds());
    // The direction serves just to work out the arrow, so the result goes out without it.
    arrow.direction.clear();
    return arrow;
}

std::string saloonCode()
{
    const RoomVO* room = Context::gameModel().roomVO();
    return room ? Context::lobbyModel().getSaloonCode(room->environment) : "";
}

} // namespace

bool Game::isCardMoving() const
{
    return _table->isMoving;
}

bool Game::offersHelper(std::string_view helper) const
{
    // No helper is on offer once play is over or the player is done.
    if (!playing() || _table->done.doneMyself())
        return false;
    if (helper == HelpersModel::UNDO)
        return _table->moves.hasQueuedUndo();
    // A joker on top of the player's pile rules out another one.
    if (helper == HelpersModel::EXTRA_JOKER)
        return !foundationHolder()->topValue().isJoker();
    // What is neither undo nor joker is treated as extra cards: these are offered when the deck is
    // empty and no new cards are on their way.
    return !hasCardsInDeck() && !_table->helpers.cardsArriving();
}

int Game::getNextMove()
{
    if (!playing())
        return DECK_MOVE;
    const GameModel& model = Context::gameModel();
    // A bot is set up for this one question, on the player's own seat and with this view as its
    // table, and is gone again on return. Nothing carries over from one call to the next.
    BotController tutor(Context::userModel().user(), *this);
    tutor.startGame(*model.roomVO(), model.players(), true);
    return tutor.getNextMove();
}

std::string Game::getNextMoveOutcome(int cardIndex)
{
    if (!playing())
        return "over";
    const Ref<Holder> slot = _table->board->getHolder(PileName::slot(cardIndex));
    if (!slot)
        return "deck";
    // The order decides what a card with several traits is called: gold comes before an obstacle,
    // and an obstacle before a key. A gold card under an obstacle therefore counts as "gold".
    if (slot->gold())
        return "gold";
    if (slot->obstacle() != Obstacle::none)
        return std::string(nameOf(slot->obstacle()));
    return slot->key() != ObstacleKey::none ? std::string(nameOf(slot->key())) : "regular";
}

TutorialHighlight Game::getTutorialData(int cardIndex, bool includeFoundation)
{
    TutorialHighlight highlight;
    if (const Ref<Holder> slot = _table->board->getHolder(PileName::slot(cardIndex))) {
        highlight.bubbles = {bubbleAround(position() + slot->position(), slot->rotation())};
        highlight.arrow = arrowAt(highlight.bubbles.front(), "bottom");
    } else {
        const Holder& deck = *cardsDeckHolder();
        // The deck's bubble moves right by 2 units for each card in it, up to the number that is
        // visible: an empty deck gets no shift, one card gets 2. The cap keeps the bubble from
        // wandering off with a large deck.
        const auto fanned = static_cast<float>(std::min(deck.cardsNo(), Holder::VISIBLE_DECK_CARDS));
        highlight.bubbles = {bubbleAround(position() + deck.position() + Point{2 * fanned, 0})};
        highlight.arrow = arrowAt(highlight.bubbles.front(), "top");
    }
    if (includeFoundation)
        highlight.bubbles.push_back(bubbleAround(position() + foundationHolder()->position()));
    return highlight;
}

std::vector<TutorialBubble> Game::getTutorialKeys(std::string_view key)
{
    std::vector<TutorialBubble> bubbles;
    // Without this check, `none` would match all the slots that carry no key and put a bubble
    // around each of them.
    if (const auto wanted = fromValue<ObstacleKey>(key); wanted != ObstacleKey::none) {
        for (const Ref<Holder>& slot : _table->board->getKeyHolders(wanted))
            bubbles.push_back(bubbleAround(position() + slot->position(), slot->rotation()));
    }
    return bubbles;
}

Value Game::getRoomVariable(std::string_view name) const
{
    const GameModel& model = Context::gameModel();
    if (name == "deck") {
        // Works on a copy, cut to the number of cards left in the pile: with 20 in the model and 5
        // in the pile, the first 5 remain. The `min` keeps `resize` from adding blank cards if the
        // pile holds more than the model.
        CardPile deck = model.deck();
        deck.resize(std::min<size_t>(deck.size(), cardsDeckHolder()->cardsNo()));
        return toValue(deck);
    }
    if (name != "slots")
        return model.getRoomVariable(name);

    // Starts from a copy of the model's slots and writes over it what the piles show now, so the
    // model itself stays as it is. Piles are matched by slot index, and `at` throws for one that
    // the model does not have.
    std::vector<Slot> slots = model.slots();
    for (const Ref<Holder>& holder : _table->board->holders()) {
        Slot& slot = slots.at(holder->slotIndex());
        slot.card = holder->topValue();
        slot.obstacle = holder->obstacle();
        slot.key = holder->key();
        // An empty pile has no card to ask, so its slot keeps the model's `faceDown`.
        if (const Ref<Card> card = holder->lastCard())
            slot.faceDown = !card->faceUp();
    }
    return toValue(slots);
}

void Game::gameCommand(const UserVO&, std::string_view cmd, const Value& params)
{
    // Returns before the pending flag is set below; transfers are left to `TableMoves` entirely.
    if (cmd == GAME_COMMAND_TRANSFER_CARD)
        return transferCard(PileName::parse(params["from"].text()), PileName::parse(params["to"].text()));
    // These three go through the table's helpers, other commands straight to the model. Either way
    // the game then counts as waiting for a response.
    if (cmd == GAME_COMMAND_UNDO || cmd == GAME_COMMAND_EXTRA_CARDS || cmd == GAME_COMMAND_EXTRA_JOKER)
        _table->helpers.ask(cmd, params);
    else
        Context::gameModel().gameCommand(cmd, params);
    setIsPendingResponse(true);
}

void Game::resignGame(const UserVO&, std::string_view reason)
{
    // Stops the assistant first, so that it does not play on in a game that is being given up.
    _table->debug.stopAssistant();
    Context::gameModel().resignGame(reason);
}

Value Game::getBotConfig(std::string_view key) const
{
    return botTuning::hintSetting(LocalController::BOTS_CONFIG, saloonCode(), key);
}

void Game::updateBotStats(BotStats stats)
{
    // Checked here as well, because bots call this directly and not just through the listener in
    // `Game`, which has its own check.
    if (!playing())
        return;
    if (stats.config.empty())
        stats.config = saloonCode();
    _table->debug.showStats(stats);
}

bool Game::playing() const
{
    return Context::gameModel().playing();
}

bool Game::isFirstRun() const
{
    return SetupMap::FIRST_RUN;
}

} // namespace lunaveil
