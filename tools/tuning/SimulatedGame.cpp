/*
 * Runs the game server and its bots in one process and carries commands between them over the
 * loop, with a delay each way. play() advances the loop until an ending has been recorded or the
 * time is up, and returns the result. The ending type doubles as the sign that the game is over,
 * both for that loop and for the bots, which ask through playing().
 */
#include "tuning/SimulatedGame.h"

#include "platform/base/Loop.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

/// Each way, as on the local match host.
constexpr Millis NETWORK_DELAY = 40ms;

} // namespace

/// The host of one bot, so that each can have settings of its own.
class SimulatedGame::Seat : public IBotManager {
public:
    // _settings is declared before _bot, so getBotConfig() can already answer while the bot is
    // being built.
    Seat(SimulatedGame& game, const UserVO& user, Value settings)
        : _game(game), _settings(std::move(settings)), _bot(user, *this)
    {
    }

    BotController& bot() { return _bot; }

    Value getRoomVariable(std::string_view name) const override { return _game.getRoomVariable(name); }

    void gameCommand(const UserVO&, std::string_view cmd, const Value& params) override
    {
        // The command is copied into a string because the view's text may be gone when the timer
        // fires.
        _game._network.after(NETWORK_DELAY, [this, cmd = std::string(cmd), params] {
            _game._server.gameCommand(_bot.user(), cmd, params);
        });
    }

    // Reaches the server at once, without the delay of a game command. Of the reason, only whether
    // it is "noCards" gets through.
    void resignGame(const UserVO& player, std::string_view reason) override
    {
        _game._server.userLeft(player, reason == "noCards");
    }

    Value getBotConfig(std::string_view key) const override { return _settings[key]; }
    void updateBotStats(BotStats) override {}
    bool playing() const override { return _game._result.endingType.empty(); }
    bool isFirstRun() const override { return false; }
    bool hostsGameBots() const override { return true; }

private:
    SimulatedGame& _game;
    Value _settings;
    BotController _bot;
};

SimulatedGame::Result SimulatedGame::play(const Level& level, const GameServer::Options& options,
                                          const std::vector<Value>& botSettings)
{
    SimulatedGame game(level, options, botSettings);
    // If the time runs out, finish() has not been called, and the result has neither an ending nor
    // tallies.
    Loop::current().advanceUntil([&] { return !game._result.endingType.empty(); }, 1h, 1min);
    return game._result;
}

SimulatedGame::SimulatedGame(const Level& level, const GameServer::Options& options,
                             const std::vector<Value>& botSettings)
    : _server(options), _users(botSettings.size()), _startTime(Loop::current().now())
{
    RoomVO room;
    room.type = _users.size() == 1 ? RoomVO::BONUS_TYPE : RoomVO::DUEL_TYPE;
    for (size_t seat = 0; seat < _users.size(); ++seat) {
        _users[seat].userId = fmt::format("BOT_{}", seat);
        _seats.push_back(std::make_unique<Seat>(*this, _users[seat], botSettings[seat]));
    }
    // The seats must all exist by now, since serverCommand() looks up the seat of whoever a
    // command is for.
    _server.initGame(*this, room, _users, level);
    for (const auto& seat : _seats)
        seat->bot().startGame(room, _users);
}

// Defined here because destroying the seats needs the complete Seat class.
SimulatedGame::~SimulatedGame() = default;

void SimulatedGame::serverCommand(std::span<const UserVO> players, std::string_view cmd, const Value& params)
{
    // Counts a command once, however many players it goes to, and only if it carries an explicit
    // false; one without "success" is no refusal.
    _result.refusals += params["success"].isBool() && !params["success"];
    for (const UserVO& player : players) {
        // The bare pointer holds because _seats is not changed after the constructor.
        _network.after(NETWORK_DELAY, [seat = _seats[seatOf(player)].get(), cmd = std::string(cmd), params] {
            seat->bot().serverCommand(cmd, params);
        });
    }
}

void SimulatedGame::endGame(const UserVO& winner, Value, Value, std::string_view endingType)
{
    finish(seatOf(winner), endingType);
}

void SimulatedGame::finish(size_t winner, std::string_view endingType)
{
    _result.endingType = endingType;
    _result.winner = winner;
    _result.length = Loop::current().now() - _startTime;
    // Tallies are added in the order of the seats, so that `winner` is also an index into them.
    for (size_t seat = 0; seat < _seats.size(); ++seat) {
        _result.tallies.push_back(_server.tally(seat));
        _seats[seat]->bot().dispose();
    }
}

} // namespace lunaveil
