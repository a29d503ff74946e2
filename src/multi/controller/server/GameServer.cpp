/*
 * Turns players' commands into moves on their seat's board, changes to their tally and answers. A
 * command passes `gameCommand`, which finds the seat and drops it unless the game is on; the
 * handler then changes the board, copies its counts into the tally, publishes that and answers.
 * The room variable "status" decides whether a game is on: `initGame` opens it and `endGame`
 * closes it. A game ends by a cleared board, met tasks, a resignation, a second player's "done" or
 * the done timer.
 */
#include "multi/controller/server/GameServer.h"

#include "multi/model/vos/HelperVO.h"

#include <algorithm>

namespace lunaveil {

namespace {

/// The countdown that players see runs out a little before the game does.
constexpr Seconds DONE_TIME_GRACE = 2s;
constexpr Seconds EXTRA_TIME_GRACE = 3s;

Value outcome(bool success)
{
    return Value::object({{"success", success}});
}

Value outcome(bool success, std::string_view key, Value detail)
{
    return Value::object({{"success", success}, {std::string(key), std::move(detail)}});
}

// Must run after a change to the board and before `checkTasks`, which reads the cards left from
// the tally and not from the board.
void countCards(const GameBoard& board, GamePlayer& player)
{
    player.setLastCard(topCard(board.mainHolder()));
    player.setDeckCardsLeft(static_cast<int>(board.deckHolder().size()));
    player.setCardsLeft(board.countCardsLeft());
}

void updateProgress(const GameBoard& board, GamePlayer& player)
{
    // The share of the dealt cards that are gone: with 30 dealt and 12 left, 18 / 30 gives 0.6.
    // Without the cast, the division would be between integers and drop the fraction.
    player.updateProgress(static_cast<double>(board.initialCardsNo() - board.countCardsLeft()) /
                          board.initialCardsNo());
}

bool checkTasks(const GameBoard& board, GamePlayer& player)
{
    return player.checkTasks(board.goldCardsNo(), board.streakTask(), board.cardsLeftTask());
}

} // namespace

void GameServer::initGame(ILocalController& manager, const RoomVO& roomVO, std::vector<UserVO> users,
                          const Level& levelData)
{
    _manager = &manager;
    _isBonusGame = roomVO.isBonus();
    _users = std::move(users);
    _players = Value::list();
    // Only the first seat is dealt. It is eased and stored before the second seat clones it, so
    // both start from the same cards, and `board(0)` is valid by the time it is needed.
    for (size_t pos = 0; pos < _users.size(); ++pos) {
        Seat seat{pos, pos == 0 ? GameBoard(levelData, _options.firstRun) : GameBoard(),
                  GamePlayer(static_cast<int>(pos), _users[pos].userId, _options.config)};
        if (pos > 0)
            seat.board.clone(board(0));
        else if (_options.firstRun && _options.config.NEWCOMER_DRAWS_IN_A_ROW > 0)
            seat.board.easeDeck(_options.hints, _options.config.NEWCOMER_DRAWS_IN_A_ROW);
        countCards(seat.board, seat.player);
        _players.push(toValue(seat.player.tally()));
        _seats.push_back(std::move(seat));
    }

    const GameBoard& deal = board(0);
    manager.setRoomVariable("status", "playing");
    if (!levelData.id.empty())
        manager.setRoomVariable("levelId", levelData.id);
    manager.setRoomVariable("slots", toValue(deal.slots()));
    manager.setRoomVariable("deck", toValue(deal.deckHolder()));
    manager.setRoomVariable("tasks", toValue(deal.tasks()));
    manager.setRoomVariable("players", _players);
    manager.setRoomVariable("doneUser", nullptr);
}

void GameServer::dispose()
{
    // The timer goes first, because its callback uses `_manager`, which is null at the end.
    _doneTimer.clear();
    _seats.clear();
    _users.clear();
    _doneSeat.reset();
    _manager = nullptr;
}

bool GameServer::playing() const
{
    // The manager is null before `initGame` and after `dispose`, so it is checked before the
    // variable is read.
    return _manager && _manager->getRoomVariable("status").text() == "playing";
}

GameServer::Seat* GameServer::seatOf(const UserVO& user)
{
    // `_users` and `_seats` run in parallel, so a user's index is also the index of the seat.
    const auto seated = std::ranges::find(_users, user.userId, &UserVO::userId);
    return seated == _users.end() ? nullptr : &_seats[static_cast<size_t>(seated - _users.begin())];
}

void GameServer::gameCommand(const UserVO& player, std::string_view cmd, const Value& params)
{
    Seat* seat = seatOf(player);
    if (!seat || !playing())
        return;

    if (cmd == "transferCard")
        onTransferCard(*seat, params);
    else if (cmd == "done")
        onDone(*seat);
    else if (cmd == "undo")
        onUndo(*seat);
    else if (cmd == "extraCards")
        onExtraCards(*seat, params["extendedVersion"].truthy());
    else if (cmd == "extraJoker")
        onExtraJoker(*seat);
    else if (cmd == "shuffle" && !_options.strict)
        onShuffle(*seat);
}

void GameServer::onTransferCard(Seat& seat, const Value& params)
{
    const bool accepted = playMove(seat, PileName::parse(params["from"].text()), PileName::parse(params["to"].text()));
    countCards(seat.board, seat.player);
    const bool tasksMet = checkTasks(seat.board, seat.player);
    publishTally(seat);

    // A refusal carries the move and the seat's whole board, so that the player's side can be
    // brought back in line with it.
    answer(seat, "transferCard",
           accepted ? outcome(true)
                    : Value::object({{"success", false},
                                     {"pos", seat.pos},
                                     {"from", params["from"]},
                                     {"to", params["to"]},
                                     {"board", seat.board.toObject()}}));

    // The answer goes out before the ending does. When one move both clears the board and meets
    // the tasks, the cleared board is the ending named.
    if (seat.player.tally().cardsLeft == 0)
        endGame(findWinner(), CLEARED_BOARD_ENDING);
    else if (tasksMet)
        endGame(findWinner(), GOLD_COLLECTED_ENDING);
}

bool GameServer::playMove(Seat& seat, PileName from, PileName to)
{
    auto& [pos, board, player, referee] = seat;
    // Both are asked before `transferCard`, since the move alters the board that they look at.
    const bool tearsCobweb = board.isCobWebMove(from, to);
    const bool scores = board.isScoreMove(from, to);
    // The referee comes first, so a move it forbids never reaches the board. Either refusal
    // returns before the streak or the score is touched.
    if ((_options.strict && !referee.allows(board, from, to)) || !board.transferCard(from, to))
        return false;

    // A scoring card lengthens the streak and is then scored at the new length: the first card
    // after a reset counts as streak 1. Tearing a cobweb keeps the streak, and any other accepted
    // move sets it to 0.
    if (scores) {
        referee.cardPlayed(from);
        player.setMultiplier(player.multiplier() + 1);
        player.addCardScore(board.isGoldCard(from));
        updateProgress(board, player);
    } else if (!tearsCobweb) {
        player.setMultiplier(0);
    }
    return true;
}

void GameServer::onDone(const Seat& seat)
{
    // The first "done" starts the countdown. A repeat from the same seat is ignored, so it can't
    // restart the timer, while one from the other seat ends the game at once. With a `DONE_TIME`
    // of 30, the timer runs for 32 seconds.
    if (_doneSeat) {
        if (*_doneSeat != seat.pos)
            doneTimeout();
        return;
    }
    _doneSeat = seat.pos;
    startDoneTimer(Seconds(_options.config.DONE_TIME) + DONE_TIME_GRACE);
    const std::string& doneUser = _users[seat.pos].userId;
    _manager->setRoomVariable("doneUser", doneUser);
    _manager->serverCommand(_users, "done", Value::object({{"doneUser", doneUser}}));
}

void GameServer::onUndo(Seat& seat)
{
    auto& [pos, board, player, referee] = seat;
    // Checked before the charge, so that nobody pays for an undo that has nothing to take back. It
    // also ensures that `board.undo()` has a move to return.
    if (board.undoQueue().empty())
        return answer(seat, "undo", outcome(false, "reason", "illegal"));
    if (!charge(seat, HelperVO::UNDO))
        return answer(seat, "undo", outcome(false, "reason", "no_credits"));

    const CardMove inverse = *board.undo();
    // The inverse leads back to where the card came from, so its ends are swapped to ask about the
    // original move.
    if (board.isScoreMove(inverse.to, inverse.from)) {
        player.revertScore(board.isGoldCard(inverse.to));
        updateProgress(board, player);
    }
    // Done for moves without a score too: a move that cut a streak of 4 to 0 gives the 4 back.
    player.revertMultiplier();
    countCards(board, player);
    // The result is dropped, so an undo doesn't end the game.
    checkTasks(board, player);
    publishTally(seat);
    answer(seat, "undo", outcome(true));
}

void GameServer::onExtraCards(Seat& seat, bool extendedVersion)
{
    if (!charge(seat, extendedVersion ? HelperVO::EXTRA_CARDS_2 : HelperVO::EXTRA_CARDS))
        return answer(seat, "extraCards", outcome(false));

    const CardPile cards =
        seat.board.extraCards(extendedVersion ? _options.config.EXTRA_CARDS_2 : _options.config.EXTRA_CARDS);
    countCards(seat.board, seat.player);
    publishTally(seat);
    answer(seat, "extraCards", outcome(true, "cards", toValue(cards)));
}

void GameServer::onExtraJoker(Seat& seat)
{
    if (!charge(seat, HelperVO::EXTRA_JOKER))
        return answer(seat, "extraJoker", outcome(false));

    seat.board.extraJoker();
    // Lengthens the streak without scoring: at streak 2, the joker makes it 3 and the next scoring
    // card counts at 4.
    seat.player.setMultiplier(seat.player.multiplier() + 1);
    countCards(seat.board, seat.player);
    publishTally(seat);
    answer(seat, "extraJoker", outcome(true));
}

void GameServer::onShuffle(Seat& seat)
{
    // This command isn't charged for and leaves the tally alone.
    seat.board.setShuffleAttempts(0);
    seat.board.shuffle();
    answer(seat, "shuffle", outcome(true, "board", seat.board.toObject()));
}

// Callers charge before they touch the board, so a declined charge leaves the seat unchanged.
bool GameServer::charge(const Seat& seat, std::string_view helper)
{
    return _manager->chargeHelper(_users[seat.pos].userId, helper, "", 0);
}

void GameServer::answer(const Seat& seat, std::string_view cmd, const Value& params)
{
    _manager->serverCommand({&_users[seat.pos], 1}, cmd, params);
}

void GameServer::publishTally(const Seat& seat)
{
    // In place, for whoever holds on to the list or to this seat's record in it.
    Value& plain = _players.editItems()[seat.pos];
    const PlayerTally& tally = seat.player.tally();
    // Goes through the record's own field list, so a field added there is published as well.
    std::apply([&](const auto&... fields) { (plain.set(fields.name, toValue(tally.*fields.member)), ...); },
               PlayerTally::fields());
    _manager->setRoomVariable("players", _players);
}

void GameServer::userLeft(const UserVO& user, bool outOfCards)
{
    const Seat* seat = seatOf(user);
    if (!seat || !playing())
        return;
    // With two seats, the one who stays wins, whatever the scores.
    endGame(seat->pos == 0 ? _users.back() : _users.front(), outOfCards ? RESIGNED_NO_CARDS_ENDING : RESIGNED_ENDING);
}

void GameServer::doneTimeout()
{
    // The game may already be over when this is called, and it must not end twice.
    if (playing())
        endGame(findWinner(), DONE_TIMEOUT_ENDING);
}

void GameServer::increaseDoneTime(Seconds time)
{
    if (playing())
        startDoneTimer(time + EXTRA_TIME_GRACE);
}

void GameServer::startDoneTimer(Seconds time)
{
    // Clearing first keeps a single countdown running; the new time replaces what was left of the
    // old.
    _doneTimer.clear();
    _doneTimer.after(time, [this] { _manager->doneTimeout(); });
}

UserVO GameServer::findWinner() const
{
    if (_seats.empty())
        return {};
    // The search starts at the seat that declared done, and only a strictly higher score displaces
    // it: at 500 to 500 with seat 1 done, seat 1 wins.
    size_t best = _doneSeat.value_or(0);
    for (const Seat& seat : _seats) {
        if (seat.player.tally().score > tally(best).score)
            best = seat.pos;
    }
    return _users[best];
}

void GameServer::endGame(UserVO winner, std::string_view endingType)
{
    _doneTimer.clear();
    // Set before the manager is told of the end, so that `playing()` is already false for whatever
    // arrives meanwhile.
    _manager->setRoomVariable("status", "finished");
    _manager->setRoomVariable("winner", winner.userId.empty() ? "draw" : winner.userId);

    if (_isBonusGame) {
        Seat& seat = _seats.front();
        // Collecting all the gold counts as full progress, even with cards left on the board.
        if (seat.player.tally().collectedGoldCards == seat.board.goldCardsNo()) {
            seat.player.updateProgress(1);
            publishTally(seat);
        }
        return _manager->endBonusGame(seat.player.tally().progress, endingType);
    }

    Value scores = Value::object();
    Value progress = Value::object();
    for (const Seat& seat : _seats) {
        const PlayerTally& tally = seat.player.tally();
        scores.set(tally.userId, tally.score);
        progress.set(tally.userId, tally.progress);
    }
    _manager->endGame(winner, std::move(scores), std::move(progress), endingType);
}

} // namespace lunaveil
