/*
 * Owns the `GameTable` of the running game and routes events and calls to its parts. START_GAME
 * drops the old table and builds the next; other news gets through `listen` only while a table
 * stands and play is on. The listeners outlive the tables, and `disposeTable` takes down both the
 * views and the table's state. Most of the remaining methods hand over to `_table` without a
 * check, so they need a standing table.
 */
#include "multi/view/game/Game.h"

#include "core/utils/LogUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/GameEvent.h"
#include "multi/events/HelperEvent.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/game/Board.h"
#include "multi/view/game/GameTable.h"
#include "multi/view/game/TableEnding.h"
#include "multi/view/game/TableReport.h"
#include "platform/display/InputEvents.h"

namespace lunaveil {

Game::Game()
{
    setupListeners();
}

Game::~Game() = default;

void Game::dispose()
{
    setupListeners(false);
    disposeTable();
    View::dispose();
}

// Wraps the listener in a check for table and play, which is what lets the listeners below use
// `_table` freely. Events that come at other times are dropped, not kept for later.
template <class E, class F>
void Game::listen(EventDispatcher& source, std::string_view type, F listener)
{
    source.on<E>(_listeners, type, [this, listener](const E& event) {
        if (_table && playing())
            listener(event);
    });
}

void Game::setupListeners(bool add)
{
    _listeners.clear();
    if (!add)
        return;

    EventDispatcher& news = Context::dispatcher();
    // Registered without the wrapper, since this event has to arrive when no table stands yet.
    news.on<ServerEvent>(_listeners, ServerEvent::START_GAME, [this](const ServerEvent& event) { onStartGame(event); });
    listen<Event>(news, ServerEvent::GAME_SYNCH, [this](auto&) { _table->synchronise(); });
    listen<ServerEvent>(news, ServerEvent::SERVER_COMMAND, [this](auto& event) { onServerCommand(event); });
    listen<GameEvent>(news, GameEvent::REMOVE_OBSTACLE,
                      [this](auto& event) { _table->debug.onObstaclesRemoved(event.targets); });
    listen<HelperEvent>(news, HelperEvent::ACTIVATE_HELPER,
                        [this](auto& event) { _table->helpers.onActivateHelper(event.helper); });
    if (!SetupMap::DEBUG)
        return;

    listen<KeyboardEvent>(Context::root(), KeyboardEvent::KEY_DOWN, [this](auto& key) { _table->debug.onKey(key); });
    // While the bot assistant plays, these stats are left aside.
    listen<GameEvent>(news, GameEvent::UPDATE_BOTS_STATS, [this](auto& event) {
        if (!botAssistantActive())
            updateBotStats(event.botsStats);
    });
}

void Game::onStartGame(const ServerEvent& event)
{
    // The old table goes even when there is no room to build a new one for; `instance` is then
    // null.
    disposeTable();
    if (!Context::gameModel().roomVO())
        return;

    // Both the instance and `_table` must be set before `build`, because the board starts its deal
    // in there and calls `Game::instance()->setIsMoving(true)`, which writes to `_table`.
    ITable::instance = this;
    _table = std::make_unique<GameTable>(*this);
    _table->build();
    Context::tutorialsModel().registerOrigin("game", refTo(this));
    LogUtil::log("#Game.onStartGame");
    _table->helpers.grantFreeUses(event.round);
}

void Game::disposeTable()
{
    // Leaves the instance alone if another table has taken it over.
    if (ITable::instance == this)
        ITable::instance = nullptr;
    disposeChildren();
    _table.reset();
}

void Game::onServerCommand(const ServerEvent& event)
{
    LogUtil::log("#Game.onServerCommand: " + event.command);
    if (event.command == GAME_COMMAND_TRANSFER_CARD)
        _table->moves.onTransferResponse(event.params);
    else if (event.command == GAME_COMMAND_UNDO)
        _table->helpers.onUndoResponse(event.params);
    else if (event.command == GAME_COMMAND_EXTRA_CARDS)
        _table->helpers.onExtraCardsResponse(event.params);
    else if (event.command == GAME_COMMAND_EXTRA_JOKER)
        _table->helpers.onExtraJokerResponse(event.params);
    else if (event.command == GAME_COMMAND_DONE)
        _table->done.onDoneResponse(event.params);
    // Hears of all commands, including those that no branch above handles, and after the branch
    // has done its work.
    _table->debug.onServerCommand(event.command, event.params);
}

Seconds Game::performGameEnding(std::string_view winner, std::string_view endingType, bool nextRound)
{
    // An ending of no length is finished before this returns, so the table may already be gone
    // when the caller gets its 0. Otherwise the table stands until the delay is over.
    const Seconds length = _table->ending.play(endingType, winner == Context::userModel().userId());
    if (length > 0s)
        after(length, [this, nextRound] { finishEnding(nextRound); });
    else
        finishEnding(nextRound);
    return length;
}

void Game::finishEnding(bool nextRound)
{
    // The host may answer with the next round's table at once.
    const WeakRef<void> thisTable = scope().lifeline();
    if (nextRound)
        Context::gameModel().readyForNextRound();
    // If `readyForNextRound` has already led to `onStartGame`, the old table is gone and the one
    // standing now belongs to the new round, so it must stay.
    if (!thisTable.expired())
        disposeTable();
}

bool Game::acceptsMoves() const
{
    // Leaves `isPendingResponse` out: an open answer to a helper blocks touches, while a pending
    // flag alone does not. `GameTable::acceptsActions` is the stricter test.
    return _table->isPlayersTurn() && !_table->helpers.awaitsAnswer();
}

bool Game::isTransferAllowed(PileName from, PileName to) const
{
    return _table->moves.isTransferAllowed(from, to);
}

void Game::transferCard(PileName from, PileName to)
{
    _table->moves.transferCard(from, to);
}

bool Game::doneMyself() const
{
    return _table->done.doneMyself();
}

std::string Game::doneUser() const
{
    return _table->done.doneUser();
}

bool Game::hasQueuedUndo() const
{
    return _table->moves.hasQueuedUndo();
}

bool Game::hasCardsInDeck() const
{
    return cardsDeckHolder()->cardsNo() > 0;
}

bool Game::botAssistantActive() const
{
    return _table->debug.assistantActive();
}

bool Game::isMoving() const
{
    return _table->isMoving;
}

void Game::setIsMoving(bool moving)
{
    _table->isMoving = moving;
}

bool Game::isPendingResponse() const
{
    // Joins the flag with the wait for a helper's answer. `setIsPendingResponse(false)` clears
    // just the flag, so this can stay true afterwards.
    return _table->isPendingResponse || _table->helpers.awaitsAnswer();
}

void Game::setIsPendingResponse(bool pending)
{
    _table->isPendingResponse = pending;
}

const Ref<Holder>& Game::foundationHolder() const
{
    return _table->mine.mainHolder;
}

// Null in a bonus game, where `GameTable::build` sets up no opponent's side.
const Ref<Holder>& Game::opponentFoundationHolder() const
{
    return _table->opponent.mainHolder;
}

const Ref<Holder>& Game::cardsDeckHolder() const
{
    return _table->mine.deckHolder;
}

Value Game::describe() const
{
    return describeTable(*_table);
}

} // namespace lunaveil
