#include "core/events/ScreenEvent.h"
#include "core/managers/PopUpManager.h"
#include "core/service/ServiceCaller.h"
#include "journeys/TablePlay.h"
#include "server/store/Store.h"
#include "support/BatchFaults.h"

namespace lunaveil {
namespace {

/// Stands between the game and its server, and lets a test spoil a request on its way there or its answer on the way
/// back.
class FaultyLine final : public HttpClient {
public:
    explicit FaultyLine(HttpClient& line) : _line(line) {}

    /// Answers in the server's place, which then never hears of the request; none hands it on.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> standIn;
    /// Changes the server's answer.
    std::function<void(const HttpRequest&, HttpResponse&)> spoil;

    Handle send(Scope& scope, HttpRequest request, OnResponse onResponse) override
    {
        if (standIn) {
            if (auto response = standIn(request))
                return scope.post([onResponse, response = *response]() mutable { onResponse(response); });
        }
        return _line.send(scope, request, [this, request, onResponse](HttpResponse& response) {
            if (spoil)
                spoil(request, response);
            onResponse(response);
        });
    }

private:
    HttpClient& _line;
};

/// Duels won against a bot on the game's own server, whose batches meet a fault.
class Queue : public TablePlay {
protected:
    static auto figures(const UserVO& user)
    {
        return std::tuple(user.coins, user.cash, user.xpPoints, user.xpLevel, user.winnings, user.totalGames);
    }

    UserVO onServer()
    {
        Store books(folder / "data/server/server.db");
        return books.accounts.find(Context::userModel().userId())->user;
    }

    /// Each batch of a duel, and the first time that it goes again, meets the fault: in the server's place, or once
    /// the server has answered when `standIn` is none.
    void winThroughAFault(const std::optional<HttpResponse>& standIn)
    {
        startAsRegular();
        FaultyLine line(HttpClient::current());
        BatchFaults faults(standIn);
        line.standIn = [&](const HttpRequest& request) { return faults.standIn(request); };
        line.spoil = [&](const HttpRequest& request, HttpResponse& response) { faults.spoil(request, response); };
        const UserVO played = winADuel();
        wait(3min);
        EXPECT_FALSE(Context::serviceCaller().hasCallsInQueue());
        EXPECT_GE(faults.batches(), 1u);
        EXPECT_EQ(figures(onServer()), figures(played));
        quit();
    }

    /// Plays a duel to a win, and returns the account as the device then shows it, before the server has answered
    /// anything of it.
    UserVO winADuel()
    {
        sitDown("greenCastle-duel", "tutor_1");
        forceTheEnd();
        const UserVO played = Context::userModel().user();
        Context::popUpManager().closeAllPanels();
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = "lobbyScreen"}));
        waitForScreen("lobbyScreen");
        return played;
    }
};

TEST_F(Queue, ADuelWhoseBatchesTheServerNeverSawOrRefusedIsBookedOnce)
{
    for (const auto& [what, standIn] : BatchFaults::beforeBooking()) {
        SCOPED_TRACE(what);
        winThroughAFault(standIn);
    }
}

TEST_F(Queue, ADuelWhoseBatchesAnswersWereLostIsBookedOnce)
{
    winThroughAFault(std::nullopt);
}

} // namespace
} // namespace lunaveil
