/*
 * Runs a server, the game, the monkey and the auditor together in one loop, with a sparring
 * partner if wanted. Each round may plan a fault and then lets the monkey take a step, after which
 * faults are healed, the game is relaunched if it ended, and its state is checked. The planned
 * fault strikes from a poller, in the midst of whatever the loop is doing, and not between steps.
 * Whenever the lobby is at rest with nothing queued, the books are compared.
 */
#include "driver/monkey/MonkeyRun.h"

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "multi/controller/Context.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/events/LobbyEvent.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Loop.h"

namespace lunaveil {
namespace {

constexpr int32_t TOP_SALOON_LEVEL = 30;
constexpr DeviceKind DEVICES[]{DeviceKind::desktop, DeviceKind::desktop, DeviceKind::android, DeviceKind::ios};

Micros now()
{
    return Loop::current().now();
}

/// The storage's own thread may remove a spare file meanwhile.
void copyAsItStands(const files::Path& from, const files::Path& to)
{
    create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        // With an error code these calls don't throw, so a file that vanishes between listing and
        // copying is just left out.
        std::error_code vanished;
        if (entry.is_directory(vanished))
            copyAsItStands(entry, to / entry.path().filename());
        else
            copy_file(entry, to / entry.path().filename(), vanished);
    }
}

} // namespace

// The seed is inverted for the run's own dice, which would otherwise throw the same numbers as the
// monkey's.
MonkeyRun::MonkeyRun(MonkeyOptions options)
    : _options(std::move(options)), _chance(~_options.seed), _monkey(_options.seed, _options.mischief, _options.trace)
{
    _serverOptions = _serverPorts.lend({.dataFolder = _options.folder / "server"});
    _gameOptions.dataFolder = _options.folder / "game";
    _gameOptions.connect = _serverOptions.dataFolder / "client.json";
    _gameOptions.device = _chance.anyOf(DEVICES);
    startServer();
    _auditor.emplace(_serverOptions.dataFolder / "server.db");
    if (_options.hasCompany) {
        auto [id, secret] = _auditor->openRichAccount("Sparring Partner");
        _partner.emplace(_server->access(), std::move(id), std::move(secret), _chance.bits());
    }

    Loop::current().addPoller(_scope, [this] {
        // The fuse burns only on polls where the conditions before it hold. A fuse of 0 strikes at
        // the first such poll, one of 5 at the sixth.
        if (_fault && Context::hasInstance() && (!_aimsAtBatch || Context::serviceCaller().hasPendingCalls()) &&
            _fuse-- == 0)
            strike();
        return Activity::idle;
    });
}

MonkeyRun::~MonkeyRun()
{
    // The poller and the listeners capture this object, so they go before its members do.
    _scope.clear();
    _gameListeners.clear();
}

void MonkeyRun::play()
{
    launch();
    while (_tally.games < _options.games) {
        planFault();
        step();
    }
    // A fault still planned could keep the game from coming to rest. One that has already struck
    // is healed by the steps below.
    _fault.reset();
    while (!isAtRest())
        step();
    // The fresh start withdraws any excuse, so the last comparison is a strict one.
    restartAfresh();
    _auditor->compareBooks();
    quit();
}

MonkeyRun::Tally MonkeyRun::tally() const
{
    Tally tally = _tally;
    tally.comparisons = _auditor->comparisons();
    tally.callsBooked = _auditor->callsBooked();
    return tally;
}

void MonkeyRun::step()
{
    _monkey.step(*_game);
    // A kill only sets a flag, because it strikes while the game's own code may be running. The
    // game is really taken down here, once the step is over.
    if (_killed || _game->window().isClosed()) {
        quit();
        Loop::current().advance(_chance.time(0s, 30s));
        launch();
    }
    if (!isServerInReach() && now() >= _healingTime)
        healFaults();
    check();
    if (isAtRest())
        visitBooks();
}

void MonkeyRun::check()
{
    if (!problems::all().empty())
        throw std::runtime_error(problems::all().front());
    if (ITable::instance && !ITable::instance->describe()["inStep"])
        throw std::runtime_error("The table is out of step with its host");
    _watchdog.look();
    // Following the account after every step keeps the auditor's copy current for the comparison
    // that may come next.
    _auditor->followAccount();
}

bool MonkeyRun::isAtRest() const
{
    return isServerInReach() && Context::loadController().isLoadingFinished() &&
           Context::screensManager().currentScreenName() == IGameApp::LOBBY_SCREEN &&
           Context::popUpManager().panelsNo() == 0 && !Context::gameModel().roomVO() &&
           !Context::serviceCaller().hasCallsInQueue();
}

void MonkeyRun::visitBooks()
{
    _auditor->compareBooks();
    // Provision is considered once per finished game, or when the watchdog finds the run idle.
    // Otherwise an excused account is now and then restarted, since strict comparison resumes only
    // after that.
    if (_gamesProvidedFor < _tally.games || _watchdog.isIdle())
        provide();
    else if (_auditor->isExcused() && _chance.oneIn(4))
        restartAfresh();
}

/// Makes a regular of it, and keeps it from sitting in the lobby for want of coins.
void MonkeyRun::provide()
{
    _gamesProvidedFor = _tally.games;
    const UserVO user = Context::userModel().user();
    const int32_t level = _options.regular ? std::max(user.xpLevel, TOP_SALOON_LEVEL) : user.xpLevel;
    // A regular below level 30 is lifted to it and given 20 * 30 * 30 + 200 = 18200, and a
    // twentieth of that, 910, as the second part of the purse. At an unchanged level 10 the
    // fortune is 2200: with more than 550 coins nothing happens, and with fewer it is given half
    // of the time.
    const int32_t fortune = 20 * level * level + 200;
    if (level == user.xpLevel && (user.coins > fortune / 4 || _chance.oneIn(2)))
        return;
    note("endow");
    _auditor->endow(UserModel::EXPERIENCE_LEVELS.at(static_cast<size_t>(level)).xp, level, {fortune, fortune / 20});
    restartAfresh();
}

void MonkeyRun::planFault()
{
    // While the watchdog has its doubts, even a fault already planned is dropped, so that a stuck
    // game isn't mistaken for an interrupted one.
    if (_watchdog.isSuspicious())
        return _fault.reset();
    if (_fault || !_chance.oneIn(_options.stepsBetweenFaults))
        return;
    // An unwanted kind is drawn all the same and then discarded, so switching kinds off makes
    // faults rarer instead of making the others more frequent.
    const auto [fault, wanted] = _chance.anyOf(std::array{std::pair{Fault::cutNetwork, _options.cutsNetwork},
                                                          std::pair{Fault::stopServer, _options.stopsServer},
                                                          std::pair{Fault::killGame, _options.killsGame}});
    if (!wanted)
        return;
    _fault = fault;
    // An aimed fault waits for polls with calls pending and has a short fuse of 0 to 5, so that it
    // hits near the exchange of a batch. Others strike within 200 polls.
    _aimsAtBatch = isServerInReach() && _chance.oneIn(3);
    _fuse = _chance.index(_aimsAtBatch ? 6 : 200);
}

void MonkeyRun::strike()
{
    const Fault fault = *std::exchange(_fault, std::nullopt);
    // The excuse is settled first, while the game model is still as the fault found it.
    excuseInterruption(fault == Fault::killGame);
    _healingTime = now() + std::chrono::duration_cast<Micros>(_chance.time(0s, _chance.oneIn(2) ? 5s : 120s));
    switch (fault) {
    case Fault::cutNetwork:
        note("cut the network");
        ++_tally.networkCuts;
        // This is remembered so that a game launched during the cut also starts offline.
        _online = false;
        _game->setNetwork(false);
        break;
    case Fault::stopServer:
        note("stop the server");
        ++_tally.serverStops;
        _server.reset();
        break;
    case Fault::killGame:
        note("kill the game");
        ++_tally.kills;
        _killed = true;
        _gameListeners.clear();
        _auditor->onKilled();
        // The copy fixes the files at the moment of the kill. The doomed game runs on until the
        // step ends, and quit puts this copy in place of whatever it still writes.
        copyAsItStands(_gameOptions.dataFolder, _options.folder / "killed");
        // The flag _online stays as it is, because this cuts off just the dying game and not the
        // next one.
        _game->setNetwork(false);
        break;
    }
}

void MonkeyRun::healFaults()
{
    if (!_server)
        startServer();
    if (!std::exchange(_online, true)) {
        note("restore the network");
        _game->driver().setNetwork(true);
    }
}

void MonkeyRun::excuseInterruption(bool endsRun)
{
    const GameModel& model = Context::gameModel();
    _auditor->onInterruption();
    // An end that the table has yet to hear of is known to one side only, and so is all that the game server books
    // for a match that has lost the player.
    if (model.roomVO() && (endsRun || !model.isLocalPlay()))
        _auditor->excuse(true);
}

void MonkeyRun::startServer()
{
    note("start the server");
    _server.emplace(_serverOptions);
}

void MonkeyRun::launch()
{
    note("launch");
    ++_tally.launches;
    // Watching begins before the game exists, so that calls queued during its start are counted
    // too.
    _auditor->watchQueues();
    _game = std::make_unique<DrivenGame>(_gameOptions, _online);
    // This wraps the HTTP client that is current once the game is up, and so quit removes it
    // before the game.
    if (_options.lags)
        _slowHttp.emplace(HttpClient::current(), _chance.bits());

    EventDispatcher& dispatcher = Context::dispatcher();
    dispatcher.on(_gameListeners, ServerEvent::START_GAME, [this] {
        const std::string& room = Context::gameModel().roomVO()->id;
        note("a game begins in " + room);
        ++_tally.rooms[room];
        _watchdog.onGameBegun();
    });
    for (const auto type : {ServerEvent::END_DUEL_GAME, ServerEvent::END_BONUS_GAME, ServerEvent::END_TOURNEY_GAME}) {
        dispatcher.on(_gameListeners, type, [this] {
            note("the game ends");
            ++_tally.games;
            _tally.gamesAgainstPeople += !Context::gameModel().isLocalPlay();
        });
    }
    dispatcher.on<LobbyEvent>(_gameListeners, LobbyEvent::SELECT_ENVIRONMENT, [this](const LobbyEvent& event) {
        const RoomVO* room = Context::lobbyModel().getRoom(event.environment, RoomVO::DUEL_TYPE);
        if (_partner && room)
            _partner->follow(room->id, Context::userModel().userId());
    });
    // Closing the window ends the run like a kill does, so a game in progress is excused even if
    // it was played locally.
    _game->window().on(_gameListeners, Window::EXITING, [this] { excuseInterruption(true); });
}

void MonkeyRun::quit()
{
    note("quit");
    // The listeners are still in place here, so an exit announced while quitting is heard. They
    // are cleared before the game is destroyed.
    _game->driver().quit();
    _gameListeners.clear();
    _slowHttp.reset();
    _game.reset();
    // The folders are swapped only after the game is gone and has done its last writing.
    if (std::exchange(_killed, false)) {
        remove_all(_gameOptions.dataFolder);
        rename(_options.folder / "killed", _gameOptions.dataFolder);
    }
}

void MonkeyRun::restartAfresh()
{
    // A fault is held back during the restart. If it struck while loading, onFreshStart would wipe
    // out the excuse it had just earned.
    const auto postponed = std::exchange(_fault, std::nullopt);
    quit();
    launch();
    if (!Loop::current().advanceUntil([] { return Context::loadController().isLoadingFinished(); }, 30s))
        throw std::runtime_error("The game doesn't finish loading");
    _auditor->onFreshStart();
    _fault = postponed;
}

void MonkeyRun::note(const std::string& deed) const
{
    if (_options.trace)
        _options.trace(deed);
}

} // namespace lunaveil
