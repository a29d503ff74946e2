/*
 * Plays the server's part on the device, so that a match runs against bots without a remote game
 * server. A match goes from searchMatch through startGame to playGame, which sets up a GameServer
 * and, where the room or the game model asks for them, the bots. Commands between the player, the
 * bots and that server pass through a simulated network delay. The game's end comes back through
 * endGame or endBonusGame, is reported by way of CallsMap and is then sent to the player; after a
 * duel a bot may ask for a rematch. leaveRoom drops the match and all that is still under way.
 */
#include "multi/controller/LocalController.h"

#include "core/utils/MathUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/LocalSearch.h"
#include "multi/controller/LocalTourney.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/StatsController.h"
#include "multi/controller/server/BotController.h"
#include "multi/controller/server/BotTuning.h"
#include "multi/controller/server/GameServer.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/events/GameEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

using Funnel = FunnelController;

const std::string& playerId()
{
    return Context::userModel().userId();
}

// The first run lets the player in whatever the balance, level or cool-down. A duel rematch is
// spared only the cool-down; the bet and the level are still checked.
bool mayEnter(const RoomVO& room, bool isRematch)
{
    const UserVO& user = Context::userModel().user();
    const bool coolingDown = Context::lobbyModel().getCoolDownTime(room.type) > 0 && !(room.isDuel() && isRematch);
    return SetupMap::FIRST_RUN || (user.balance().covers(room.bet) && user.xpLevel >= room.minLevel && !coolingDown);
}

GameConfig currentGameConfig()
{
    // Built anew at the start of a match, so that the extra cards follow the helpers as they stand
    // then.
    auto config = fromValue<GameConfig>(GameModel::GAME_CONFIG);
    config.EXTRA_CARDS = Context::helpersModel().getCards(HelpersModel::EXTRA_CARDS);
    config.EXTRA_CARDS_2 = Context::helpersModel().getCards(HelpersModel::EXTRA_CARDS_2);
    return config;
}

void sendStartFunnel(const RoomVO& room)
{
    if (room.isBonus()) {
        Funnel::funnel(Funnel::FUNNEL_START_PRACTICE1);
    } else if (room.isTourney()) {
        // The second step is tried only when the first one reports that it was not sent.
        if (!Funnel::funnel(Funnel::FUNNEL_START_TOURNEY_ROUND1))
            Funnel::funnel(Funnel::FUNNEL_START_TOURNEY2);
    } else if (Funnel::hasSentFunnel(Funnel::FUNNEL_START_TUTORIAL_LEVEL)) {
        // A duel counts as the second one only if the tutorial level's start has been sent before.
        Funnel::funnel(Funnel::FUNNEL_START_DUEL2);
    }
}

} // namespace

LocalController::LocalController(const GameModel& gameModel) : _gameModel(gameModel) {}

// Defaulted here, where the headers of the objects held by unique_ptr are included, since
// destroying them needs their full types.
LocalController::~LocalController() = default;

MatchVO LocalController::searchMatch(const RoomVO& room)
{
    const Value joinDelay = getBotConfig(room.isTourney() ? "FIND_TOURNEY_MATCH_DELAY" : "FIND_DUEL_MATCH_DELAY");
    _search = std::make_unique<LocalSearch>(room, matchId(room), joinDelay);
    ++_matchCounter;
    return _search->match();
}

void LocalController::forgetSearch()
{
    _search.reset();
}

// searchMatch raises the counter only after the id is built: if a search in room "12" gives
// "12_3", a rematch there gets "12_4".
std::string LocalController::matchId(const RoomVO& room) const
{
    return fmt::format("{}_{}", room.id, _matchCounter);
}

// Returns without a word to the caller if the room is unknown, the player may not enter or no
// level is found. These checks come before the start call, so a game that can't begin is not
// reported as started.
void LocalController::startGame(const MatchVO& match, bool isRematch)
{
    const RoomVO* room = Context::lobbyModel().getRoomById(match.roomId);
    if (!room || !mayEnter(*room, isRematch))
        return;
    // A rematch keeps the record of used levels, which thus spans a whole row of rematches.
    if (!isRematch)
        Context::levelsModel().resetUsedLevels();
    const Level* level = pickLevel(*room);
    if (!level)
        return;

    Context::callsMap().startGame(room->id, isRematch);
    _room = *room;
    // Cleared once per match and not in playGame, which runs for a single stage.
    _abandons.clear();
    // Null outside a tourney; endGame and readyForNextRound go by this pointer.
    _tourney = _room.isTourney() ? std::make_unique<LocalTourney>(*this, match) : nullptr;
    GameServer::GAME_CONFIG = currentGameConfig();

    playGame(_tourney ? _tourney->nextPlayers() : match.seatedUsers(), *level, 0, isRematch);
    sendStartFunnel(_room);
}

// Sets up one stage: the whole duel, or one round of a tourney. The old bots and room variables go
// first, so that no status or rematch wish from the last game leaks into this one.
void LocalController::playGame(std::vector<UserVO> users, const Level& level, int stage, bool isRematch)
{
    _users = std::move(users);
    _bots.clear();
    _roomVariables = Value::object();
    // Stages count from 0 and rounds from 1, so stage 0 is shown as round 1.
    setRoomVariable("round", stage + 1);
    const std::string saloon = Context::lobbyModel().getSaloonCode(_room.environment);
    _guidedFirstDuel = SetupMap::FIRST_RUN && _room.isDuel();
    _gameServer = std::make_unique<GameServer>(
        GameServer::Options{.firstRun = SetupMap::FIRST_RUN, .hints = botTuning::hintWeights(BOTS_CONFIG, saloon)});
    // Comes before the bots start, so that they find a game that is already set up.
    _gameServer->initGame(*this, _room, _users, level);
    if (_gameModel.forcedBotsPlay() || _room.botsMode == RoomVO::BOTS_MODE_ALWAYS)
        startBots(stage);

    // At once, so that it comes before the "gameSynch" events of the variables above.
    Context::dispatch(
        ServerEvent(ServerEvent::START_GAME,
                    {.roomVO = _room, .players = toValue(_users), .round = stage + 1, .isRematch = isRematch}));
}

const Level* LocalController::pickLevel(const RoomVO& room) const
{
    const auto environments = LevelsModel::environmentsFor(
        Context::config().LEVELS_SELECTION_MODE, Context::lobbyModel().rooms(), room, Context::userModel().xpLevel());
    const Level* level = Context::levelsModel().getRandomLevel(environments);
    if (!level)
        problems::report("No level for the room " + room.id);
    return level;
}

void LocalController::readyForNextRound()
{
    if (_tourney)
        _tourney->readyForNextRound();
}

// Called for the player and, from killBots, for a bot. The wishes are gathered in a room variable,
// and the game starts only once every seat is filled and every user has agreed: with two seats,
// the first call just records its wish and the second starts the game.
void LocalController::askRematch(const std::string& userId)
{
    Value wishes = getRoomVariable("rematch");
    wishes.set(userId, true);
    setRoomVariable("rematch", wishes);

    const auto agrees = [&](const UserVO& user) { return wishes[user.userId].truthy(); };
    if (std::ssize(_users) != _room.seats || !std::ranges::all_of(_users, agrees))
        return;
    MatchVO rematch;
    rematch.id = matchId(_room);
    rematch.roomId = _room.id;
    rematch.users.assign(_users.begin(), _users.end());
    rematch.isReady = true;
    startGame(rematch, true);
}

void LocalController::sendChat(std::string_view message, std::string_view senderId)
{
    send(ServerEvent(ServerEvent::CHAT_MESSAGE, {.senderId = std::string(senderId), .message = std::string(message)}));
}

// The state is kept as well as passed on, because startBots applies it to bots that are made
// later. The guided first duel overrides a request to hold them.
void LocalController::holdBots(bool held)
{
    _botsHeld = held && !_guidedFirstDuel;
    for (const auto& bot : _bots)
        bot->hold(_botsHeld);
}

// Clearing the two scopes matters as much as the resets: their pending callbacks use this object
// and would otherwise bring events of the old room into the next one. An end that is still
// undelivered is lost here, so whoever needs it must take it before.
void LocalController::leaveRoom()
{
    _tourney.reset();
    _search.reset();
    _bots.clear();
    _gameServer.reset();
    _undeliveredEnd.reset();
    _botDecision.clear();
    _network.clear();
}

const GameBoard* LocalController::boardOf(int seat) const
{
    return _gameServer ? &_gameServer->board(seat) : nullptr;
}

// The value changes at once and only the news of it is delayed, so a listener reads the latest
// value, which may be newer than the one it is told of. The bots are looked up when the delay is
// over; that is how those made after playGame sets "round" hear of it too.
void LocalController::setRoomVariable(std::string_view name, Value value)
{
    _roomVariables.set(name, std::move(value));
    send(ServerEvent(ServerEvent::GAME_SYNCH));
    afterDelay([this] {
        for (const auto& bot : _bots)
            bot->gameSynch();
    });
}

void LocalController::gameCommand(const UserVO& player, std::string_view cmd, const Value& params)
{
    // Captures copies, since the caller's player and text may be gone when the delay ends; the
    // game may be gone too, hence the check inside.
    afterDelay([this, player, cmd = std::string(cmd), params] {
        if (_gameServer)
            _gameServer->gameCommand(player, cmd, params);
    });
}

void LocalController::serverCommand(std::span<const UserVO> players, std::string_view cmd, const Value& params)
{
    for (const UserVO& user : players) {
        if (user.userId == playerId()) {
            send(ServerEvent(ServerEvent::SERVER_COMMAND, {.command = std::string(cmd), .params = params}));
            continue;
        }
        // Holds the bot's id and not a pointer, since killBots may have destroyed the bot in the
        // meantime. A user without a bot is passed over.
        afterDelay([this, userId = user.userId, cmd = std::string(cmd), params] {
            if (BotController* bot = botOf(userId))
                bot->serverCommand(cmd, params);
        });
    }
}

// Bots use helpers free of charge; for the player, the helpers model decides whether the use goes
// through.
bool LocalController::chargeHelper(std::string_view userId, std::string_view helperId, std::string_view, int32_t)
{
    return userId != playerId() || Context::helpersModel().useHelper(helperId);
}

void LocalController::resignGame(const UserVO& player, std::string_view reason)
{
    if (!_gameServer || getRoomVariable("status").text() != GameModel::STATUS_PLAYING)
        return;
    // Noted before the server is told, because the game may end within that call and endDuel reads
    // this list.
    _abandons.push_back(player.userId);
    // A copy, since a bot's record ends with the game.
    _gameServer->userLeft(UserVO(player), reason == "noCards");
}

void LocalController::doneTimeout()
{
    // Extra time is offered only in a tourney, when another player was done first, the player is
    // not winning and has not bought it yet. The server is then not told of the timeout here,
    // which leaves the round open for increaseDoneTime.
    const bool offersExtraTime = _room.isTourney() && getRoomVariable("doneUser").text() != playerId() &&
                                 _gameServer->findWinner().userId != playerId() &&
                                 !Context::helpersModel().hasBought(HelpersModel::EXTRA_TIME);
    if (offersExtraTime)
        Context::dispatch(OpenPanelEvent(OpenPanelEvent::BUY_EXTRA_TIME_PANEL));
    else
        _gameServer->doneTimeout();
}

void LocalController::increaseDoneTime(Seconds time)
{
    if (_gameServer)
        _gameServer->increaseDoneTime(time);
}

void LocalController::endGame(const UserVO& winner, Value scores, Value progress, std::string_view endingType)
{
    ServerEventFields result{.winner = winner.userId,
                             .scores = fromValue<std::map<std::string, int32_t>>(scores),
                             .endingType = std::string(endingType),
                             .progress = fromValue<CallsMap::Progress>(progress)};
    if (Context::config().FORCE_FULL_XP_PROGRESS)
        result.progress[playerId()] = 1;

    // Any winner other than the player counts as a win for the bot. Since this ends the bots, the
    // code below works with the copies in `result` and no longer with `winner`.
    killBots(winner.userId != playerId());
    if (_tourney)
        _tourney->endGame(std::move(result));
    else
        endDuel(std::move(result));
}

void LocalController::endDuel(ServerEventFields result)
{
    CallsMap::UserIds abandons;
    // Only the player's own resignation is reported, and just once however often it was noted.
    if (std::ranges::count(_abandons, playerId()) > 0)
        abandons.push_back(playerId());
    // Has to come before the move below, which takes the progress out of `result`. A bot's win is
    // reported as an empty winner.
    Context::callsMap().endDuelGame(_room.id, result.winner == playerId() ? playerId() : "", abandons, result.progress);
    sendEnd(ServerEvent(ServerEvent::END_DUEL_GAME, std::move(result)));
    Funnel::funnel(SetupMap::FIRST_RUN ? Funnel::FUNNEL_COMPLETE_TUTORIAL_LEVEL : Funnel::FUNNEL_END_DUEL2);
}

void LocalController::endBonusGame(double progress, std::string_view endingType)
{
    // The true progress is passed first and the one that counts for experience second; only the
    // latter can be forced to 1. The event below shows the true one, and names a winner only at
    // exactly 1, so 0.99 has none.
    Context::callsMap().endBonusGame(_room.id, progress, Context::config().FORCE_FULL_XP_PROGRESS ? 1 : progress);
    sendEnd(ServerEvent(ServerEvent::END_BONUS_GAME, {.winner = progress == 1 ? playerId() : "",
                                                      .endingType = std::string(endingType),
                                                      .progress = {{playerId(), progress}}}));
    Funnel::funnel(Funnel::FUNNEL_END_PRACTICE1);
}

void LocalController::startBots(int stage)
{
    const LobbyModel& lobby = Context::lobbyModel();
    // The stage and the section are set before any bot is made, because getBotConfig reads both.
    _stage = stage;
    _botSection = botTuning::selectSection(BOTS_SELECTION_CHANCES,
                                           static_cast<int>(lobby.getSaloonNumber(lobby.highestUnlockedEnvironment())),
                                           static_cast<int>(lobby.getSaloonNumber(_room.environment)), stage);
    Context::statsController().setStatsData("bot_difficulty", _botSection);

    for (const UserVO& user : _users) {
        if (user.isBot()) {
            BotController& bot = *_bots.emplace_back(std::make_unique<BotController>(user, *this));
            bot.startGame(_room, _users);
            // Passes on a hold that was requested before this bot existed.
            bot.hold(_botsHeld);
        }
    }
}

// Ends the bots with the game. In a duel the last one still seems to linger: it leaves or asks for
// a rematch after a delay, for which its id is saved before the bots are cleared.
void LocalController::killBots(bool botWon)
{
    if (_bots.empty())
        return;
    const std::string botId = _bots.back()->userId();
    _bots.clear();
    if (!_room.isDuel())
        return;

    // The coin is tossed now and only its outcome is delayed. Leaving shows as a room with one
    // user left.
    const bool leaves =
        MathUtil::flipCoin(getBotConfig(botWon ? "EXIT_WON_PROBABILITY" : "EXIT_LOST_PROBABILITY").toReal());
    _botDecision.clear();
    _botDecision.after(botDelay("EXIT_OR_REMATCH_DELAY"), [this, leaves, botId] {
        if (leaves)
            send(ServerEvent(ServerEvent::USER_COUNT_CHANGE, {.roomVO = _room, .usersNo = 1}));
        else
            askRematch(botId);
    });
}

BotController* LocalController::botOf(std::string_view userId) const
{
    const auto found = std::ranges::find(_bots, userId, &BotController::userId);
    return found == _bots.end() ? nullptr : found->get();
}

// Reads by the section and stage of the latest startBots call, so a search made before the next
// game still uses those of the previous one.
Value LocalController::getBotConfig(std::string_view key) const
{
    return botTuning::setting(BOTS_CONFIG, _botSection, _stage, key);
}

Seconds LocalController::botDelay(std::string_view key) const
{
    return botTuning::drawDelay(getBotConfig(key));
}

void LocalController::updateBotStats(BotStats stats)
{
    if (!SetupMap::DEBUG)
        return;
    stats.config = _botSection;
    Context::dispatch(GameEvent(GameEvent::UPDATE_BOTS_STATS, {.botsStats = std::move(stats)}));
}

bool LocalController::playing() const
{
    return _gameModel.playing();
}

bool LocalController::isFirstRun() const
{
    return SetupMap::FIRST_RUN;
}

void LocalController::setBotStatistic(std::string_view key, bool value)
{
    Context::statsController().setStatsData(key, value);
}

void LocalController::botUsedHelper(std::string_view helper)
{
    Context::statsController().helperStat(helper, 0, true);
}

// The simulated traffic shares this one scope, which lets leaveRoom cancel it with a single clear.
void LocalController::afterDelay(Callback callback)
{
    _network.after(SIMULATED_NETWORK_DELAY, std::move(callback));
}

void LocalController::send(ServerEvent event)
{
    // Mutable so that the event can be moved out, which means that the callback can deliver it
    // only once.
    afterDelay([event = std::move(event)]() mutable { Context::dispatch(std::move(event)); });
}

// The end is kept in a member and not in the callback, so that it can be taken before the delay is
// over. The callback then finds nothing and does not deliver it a second time.
void LocalController::sendEnd(ServerEvent event)
{
    _undeliveredEnd = std::move(event);
    afterDelay([this] {
        if (auto end = takeUndeliveredEnd())
            Context::dispatch(std::move(*end));
    });
}

} // namespace lunaveil
