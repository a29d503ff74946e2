/*
 * Seats the player and a first group of bots in a new match, then lets the remaining bots join one
 * at a time. The constructor does the first part and hands over to reportAndGoOn, which reports
 * the match and schedules the next join until the places are full or no bot is left.
 */
#include "multi/controller/LocalSearch.h"

#include "core/utils/ArrayUtil.h"
#include "core/utils/MathUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/LocalController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/server/BotTuning.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"

namespace lunaveil {

LocalSearch::LocalSearch(const RoomVO& room, std::string matchId, Value joinDelay) : _joinDelay(std::move(joinDelay))
{
    // A room with no places still gives one seat, so the player has somewhere to sit.
    const int otherPlaces = std::max(room.places() - 1, 0);
    _match.id = std::move(matchId);
    _match.roomId = room.id;
    _match.users.resize(static_cast<size_t>(otherPlaces) + 1);
    _waitingBots = Context::lobbyModel().getBots(static_cast<size_t>(otherPlaces));

    const int seatedAtOnce = SetupMap::FIRST_RUN ? std::min(1, otherPlaces) : MathUtil::randomInt(0, otherPlaces);
    if (seatedAtOnce > 0)
        seatAtRandom(Context::userModel().user());
    else
        _match.users.front() = Context::userModel().user();
    for (int seated = 0; seated < seatedAtOnce && !_waitingBots.empty(); ++seated)
        seatNextBot();
    reportAndGoOn();
}

void LocalSearch::seatAtRandom(UserVO user)
{
    std::vector<size_t> freePlaces;
    for (size_t place = 0; place < _match.users.size(); ++place)
        if (!_match.users[place])
            freePlaces.push_back(place);
    // Needs at least one free place, since the drawn element is dereferenced unchecked.
    _match.users[*ArrayUtil::getRandomElement(freePlaces)] = std::move(user);
}

void LocalSearch::seatNextBot()
{
    seatAtRandom(std::move(_waitingBots.back()));
    _waitingBots.pop_back();
}

void LocalSearch::reportAndGoOn()
{
    _match.isReady = _match.seatedUsers().size() == _match.users.size();
    // The match is captured now, so a bot that joins during the delay shows up in its own report
    // and not in this one.
    _scope.after(LocalController::SIMULATED_NETWORK_DELAY, [match = _match.toObject()] {
        Context::dispatch(ServerEvent(ServerEvent::MATCH_UPDATE, {.match = match}));
    });

    if (!_match.isReady && !_waitingBots.empty()) {
        _scope.after(botTuning::drawDelay(_joinDelay), [this] {
            seatNextBot();
            reportAndGoOn();
        });
    }
}

} // namespace lunaveil
