#include "multi/model/AccountRefresh.h"

#include "core/managers/StorageManager.h"
#include "core/service/ServiceCaller.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/InitReplyCheck.h"
#include "multi/model/DailyBonusModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"

namespace lunaveil {

namespace {

/// Also lets the game server hear that the player has left before the web API is asked.
constexpr Seconds INTERVAL = 1s;

} // namespace

void AccountRefresh::start()
{
    _scope.clear();
    _asking = false;
    _scope.every(INTERVAL, [this] { ask(); });
}

/// A new login ends whatever the server still held for the lost session, so its books are final from then on.
bool AccountRefresh::booksAreAtRest() const
{
    ServiceCaller& calls = Context::serviceCaller();
    return _game.isLobbyConnected() && !_game.roomVO() && !calls.hasCallsInQueue() && !calls.hasPendingCalls() &&
           !Context::dailyBonusModel().isClaiming();
}

void AccountRefresh::ask()
{
    if (_asking || !_game.isLobbyConnected())
        return;
    if (!booksAreAtRest())
        return Context::serviceCaller().executePostCalls();

    _asking = true;
    const auto onReply = [this, before = Context::userModel().user().toObject(),
                          claims = Context::dailyBonusModel().claimsMade()](const Value& reply) {
        _asking = false;
        if (booksAreAtRest() && Context::userModel().user().toObject() == before &&
            Context::dailyBonusModel().claimsMade() == claims)
            adopt(reply);
    };
    Context::callsMap().initGame(_scope.guard(onReply), _scope.guard([this] { _asking = false; }));
}

void AccountRefresh::adopt(const Value& answer)
{
    _scope.clear();
    const Value reply = checkedInitReply(answer, Context::storageManager().data()["users"]);
    if (reply["userData"]["userId"].text() != Context::userModel().userId())
        return;
    Context::userModel().updateUserData(reply["userData"]);
    Context::lobbyModel().loadCooldowns(reply["lobby"]);
    Context::dailyBonusModel().loadDailyBonus(reply["dailyBonus"]);
}

} // namespace lunaveil
