/*
 * Runs a bot as a chain of timed steps: `scheduleStep` waits, `think` carries out what `decide`
 * chose, and the action's mode sets the next wait. Card moves are made on the bot's own `_board`
 * before the command goes out, while bought cards and jokers join it when the answer comes.
 * `_responsePending` holds back further moves until `serverCommand` clears it, though the steps
 * keep ticking. `startGame` must come first, since it fills the board and the seats.
 */
#include "multi/controller/server/BotController.h"

#include "core/utils/MathUtil.h"
#include "multi/controller/server/BotTuning.h"
#include "multi/controller/server/GameServer.h"
#include "multi/model/vos/HelperVO.h"

#include <algorithm>

namespace lunaveil {

namespace {

constexpr Millis TIMER_RESOLUTION = 33ms;
constexpr Millis RECOVERY_DELAY = 100ms;

Value moveToMain(PileName from)
{
    return Value::object({{"from", from.text()}, {"to", "main"}});
}

/// The list's last chance stands for every index beyond it.
bool chanceAt(const Value& chances, int index)
{
    // With chances [0, 0.1, 0.5], index 1 uses 0.1 and index 7 uses 0.5; an empty list never hits.
    return chances.size() > 0 &&
           MathUtil::flipCoin(chances[std::min(static_cast<size_t>(index), chances.size() - 1)].toReal());
}

} // namespace

BotController::BotController(UserVO user, IBotManager& manager, Ref<MultiTimer> multiTimer)
    : _user(std::move(user)), _manager(&manager), _isGameBot(manager.hostsGameBots()),
      _multiTimer(multiTimer ? std::move(multiTimer) : make<MultiTimer>(TIMER_RESOLUTION))
{
}

void BotController::startGame(const RoomVO&, std::span<const UserVO> users, bool isTutor)
{
    // The bot has seat 1 only if it is the second user. A lone user leaves `_opponentPos` empty,
    // and `lead` then has no answer.
    _myPos = users.size() > 1 && users[1].userId == userId() ? 1 : 0;
    if (users.size() > 1)
        _opponentPos = 1 - _myPos;

    _board = {fromValue<std::vector<Slot>>(_manager->getRoomVariable("slots")),
              {fromValue<PlayingCard>(tallyOf(_myPos)["lastCard"])},
              fromValue<CardPile>(_manager->getRoomVariable("deck"))};
    _allowedExtraCards = _manager->getBotConfig("ALLOWED_EXTRA_CARDS").toInt();
    _allowedJokers = _manager->getBotConfig("ALLOWED_JOKERS").toInt();
    _jokersBought = _extraCardsBought = _actionsCount = 0;
    _totalThinkingTime = {};

    if (!isTutor)
        scheduleStep(THINKING_MODE);
    if (chance("RESIGN_PROBABILITY"))
        scheduleResignation();
}

void BotController::dispose()
{
    // Both timeouts call back into this object, and a timer that was passed in may outlive it, so
    // they must be cleared. With `_manager` null, `getNextMove` gives -1 and late answers are
    // dropped.
    _multiTimer->clearTimeout(_thinkInterval);
    _multiTimer->clearTimeout(_resignTimeout);
    _scope.clear();
    _manager = nullptr;
}

void BotController::hold(bool held)
{
    // This pauses the whole timer, so whatever else runs on a timer that was passed in stops too.
    if (held)
        _multiTimer->pause();
    else
        _multiTimer->resume();
}

int BotController::getNextMove()
{
    const BotPlan plan = _manager ? makePlan(1) : BotPlan{};
    return plan.cards.empty() ? -1 : static_cast<int>(plan.cards.front());
}

void BotController::think()
{
    const std::optional<Action> action = decide();
    if (!action)
        return resign("noCards");

    if (!action->command.empty()) {
        const WeakRef<void> alive = _scope.lifeline();
        // Set before the call, because an answer that arrives during it clears the flag; set
        // afterwards, it would leave the bot waiting.
        _responsePending = true;
        _manager->gameCommand(UserVO(_user), action->command, action->params);
        // The command may have ended the bot, and then no member may be touched.
        if (alive.expired())
            return;
    }
    // `done` comes without a mode, so it ends the chain of steps.
    if (!action->mode.empty())
        scheduleStep(action->mode);
}

/// Nothing when all that is left is to give up.
std::optional<BotController::Action> BotController::decide()
{
    // An action without a command is just another wait, after which the same question is put
    // again.
    if (_responsePending || _doneUser == userId() || waitsForPlayer())
        return Action{THINKING_MODE};

    if (!_plan.cards.empty()) {
        const bool goesOn = _plan.cards.size() > 1 && !chance("RETHINK_PLAN_PROBABILITY");
        return playPlannedCard(goesOn ? PLAYING_MODE : THINKING_MODE);
    }
    // Reached only when the last plan is used up. A planning depth of 3 gives at most four cards.
    _plan = makePlan(_manager->getBotConfig("MAX_PLANNING_DEPTH").toInt());
    if (!_plan.cards.empty())
        return playPlannedCard(PLAYING_MODE);

    // The allowance goes down with the request, not with the answer.
    if (_allowedJokers > 0 && wantsJoker()) {
        --_allowedJokers;
        return Action{THINKING_MODE, "extraJoker"};
    }
    return _board.deck.empty() ? whenStuck() : drawCard();
}

BotController::Action BotController::playPlannedCard(std::string_view mode)
{
    const size_t index = _plan.cards.front();
    _plan.cards.erase(_plan.cards.begin());
    _blankDrawsCount = 0;
    _board.play(index);
    // The slot's key can still be read after `play`, which takes only the card.
    if (_isGameBot)
        _board.applyKey(_board.slots[index].key);
    return {mode, "transferCard", moveToMain(PileName::slot(index))};
}

BotController::Action BotController::drawCard()
{
    ++_blankDrawsCount;
    // The card is turned first, so that the plan is made against the new top card. Still nothing
    // to play means the drawing pace; otherwise the bot thinks.
    turnCard(_board.deck, _board.foundation);
    return {makePlan(1).cards.empty() ? DRAWING_MODE : THINKING_MODE, "transferCard", moveToMain(PileName::deck())};
}

// Tries extra cards first, then declares done if the bot is level or ahead. Behind, or without an
// opponent, it gives nothing and `think` resigns.
std::optional<BotController::Action> BotController::whenStuck()
{
    if (_isGameBot)
        _manager->setBotStatistic("bot_stuck", true);

    if (_allowedExtraCards > 0 && chance("BUY_EXTRA_CARDS_PROBABILITY")) {
        --_allowedExtraCards;
        // False for the first purchase, true once an earlier one has been answered.
        return Action{THINKING_MODE, "extraCards", Value::object({{"extendedVersion", _extraCardsBought > 0}})};
    }
    if (const auto points = lead(); points && *points >= 0)
        return Action{{}, "done"};
    return std::nullopt;
}

bool BotController::wantsJoker() const
{
    // Two separate chances, the second drawn only if the first fails: 0.2 and 0.5 together make
    // 0.6.
    return chanceAt(_manager->getBotConfig("JOKER_BY_STREAK_PROBABILITY"), tallyOf(_myPos)["multiplier"].toInt()) ||
           chanceAt(_manager->getBotConfig("JOKER_BY_DRAW_PROBABILITY"), _blankDrawsCount);
}

/// A new player's first opponent stays at least one card behind.
bool BotController::waitsForPlayer() const
{
    if (!_manager->isFirstRun())
        return false;
    const auto points = lead();
    // If one card scores 100, the bot waits at 100 behind and plays on at 101 behind.
    return points && *points >= -GameServer::GAME_CONFIG.cardScore(1, false);
}

void BotController::scheduleStep(std::string_view mode)
{
    const Seconds delay = botTuning::drawDelay(_manager->getBotConfig(mode == PLAYING_MODE   ? "PLAY_ACTION_DELAY"
                                                                      : mode == DRAWING_MODE ? "DRAW_ACTION_DELAY"
                                                                                             : "SCAN_ACTION_DELAY"));
    // Counted before `sendStats`, so the average already includes the wait that now begins.
    _totalThinkingTime += delay;
    ++_actionsCount;
    _thinkInterval = _multiTimer->setTimeout([this] { think(); }, delay);
    sendStats(mode);
}

void BotController::scheduleResignation()
{
    _multiTimer->clearTimeout(_resignTimeout);
    _resignTimeout =
        _multiTimer->setTimeout([this] { resign(""); }, botTuning::drawDelay(_manager->getBotConfig("RESIGN_DELAY")));
}

void BotController::resign(std::string_view reason)
{
    // Keeps a step that fires in the meantime from sending a move.
    _responsePending = true;
    // A copy, since the game's end may take the bot with it.
    _manager->resignGame(UserVO(_user), reason);
}

void BotController::serverCommand(std::string_view command, const Value& params)
{
    if (!_manager || !_manager->playing())
        return;
    // Any command that comes during play lifts the wait, whatever it says.
    _responsePending = false;

    // The delay runs on `_scope`, which `dispose` clears, and the flag only goes into the
    // statistics.
    if (command == "transferCard" && params && !params["success"])
        _scope.after(RECOVERY_DELAY, [this] { _recovery = true; });
    else if (command == "extraCards" && params["cards"])
        onExtraCards(params["cards"]);
    else if (command == "extraJoker")
        onExtraJoker();
    else if (command == "done" && params)
        onDone(params);
}

void BotController::onExtraCards(const Value& cards)
{
    // The count does not include this purchase yet, so 0 means the first one; it must go up after
    // this test.
    if (_isGameBot)
        _manager->botUsedHelper(_extraCardsBought > 0 ? HelperVO::EXTRA_CARDS_2 : HelperVO::EXTRA_CARDS);
    std::ranges::copy(fromValue<CardPile>(cards), std::back_inserter(_board.deck));
    ++_extraCardsBought;
    sendStats(THINKING_MODE);
}

void BotController::onExtraJoker()
{
    _board.foundation.push_back(PlayingCard::joker());
    ++_jokersBought;
    sendStats(THINKING_MODE);
    if (_isGameBot)
        _manager->botUsedHelper(HelperVO::EXTRA_JOKER);
}

void BotController::onDone(const Value& params)
{
    _doneUser = params["doneUser"].toText();
    // A tie, or having no opponent, counts as not ahead.
    if (_isGameBot)
        _manager->setBotStatistic("endgame_trigger_ahead_bot", lead().value_or(0) > 0);
}

void BotController::removeObstacle(std::span<const int> slotIndexes)
{
    for (int index : slotIndexes) {
        // Indexes outside the board are passed over.
        if (index >= 0 && index < std::ssize(_board.slots))
            _board.slots[static_cast<size_t>(index)].obstacle = Obstacle::none;
    }
}

void BotController::sendStats(std::string_view mode)
{
    // In seconds; the test avoids a division by zero before the first step.
    const double avgMoveTime = _actionsCount > 0 ? _totalThinkingTime.count() / _actionsCount : 0;
    _manager->updateBotStats(
        {_user.username, std::string(mode), _jokersBought, _extraCardsBought, avgMoveTime, _recovery});
}

BotPlan BotController::makePlan(int depth)
{
    // The weights are read anew for each plan, so `_manager` must still be set here.
    const auto weight = [this](std::string_view key) { return _manager->getBotConfig(key).toReal(); };
    return _planner.makePlan(_board,
                             {weight("REGULAR_CARD_FITNESS"), weight("CARD_UNDERNEATH_FITNESS"),
                              weight("GOLD_CARD_FITNESS"), weight("KEY_CARD_FITNESS")},
                             depth);
}

bool BotController::chance(std::string_view key) const
{
    return MathUtil::flipCoin(_manager->getBotConfig(key).toReal());
}

Value BotController::tallyOf(size_t seat) const
{
    return _manager->getRoomVariable("players")[seat];
}

std::optional<int> BotController::lead() const
{
    if (!_opponentPos)
        return std::nullopt;
    // Scores of 300 and 450 give -150.
    return tallyOf(_myPos)["score"].toInt() - tallyOf(*_opponentPos)["score"].toInt();
}

} // namespace lunaveil
