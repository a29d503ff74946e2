#pragma once

#include "core/events/ScreenEvent.h"
#include "multi/controller/LocalController.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/support/ModelTest.h"

namespace lunaveil {

/// Plays matches on the local host through the match model, as the views would.
class MatchTest : public ModelTest {
protected:
    /// Searches, waits for a full match and starts it on the game screen.
    void enter(std::string_view roomId)
    {
        model.searchMatch(*lobby.getRoomById(roomId));
        wait(4s);
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = "gameScreen"}));
        model.startGame(MatchVO(updates.back().match));
    }

    /// Buys a joker for 10 coins before each card, so that any deal will do.
    void playSlots(std::initializer_list<int> slots)
    {
        for (const int slot : slots) {
            model.gameCommand("extraJoker");
            model.gameCommand("transferCard", Value::object({{"from", fmt::format("slot-{}", slot)}, {"to", "main"}}));
        }
        wait(100ms);
    }

    /// By the gold card alone: a quarter of the board, for 10 coins.
    void win() { playSlots({3}); }

    void resign()
    {
        model.resignGame("");
        wait(100ms);
    }

    void awaitNextGame()
    {
        ASSERT_TRUE(game.loop.advanceUntil([this] { return model.playing(); }, 300s, 100ms));
    }

    static void tuneBots(std::string_view key, Value value) { LocalController::BOTS_CONFIG.set(key, std::move(value)); }

    GameModel& model = Context::gameModel();
    LobbyModel& lobby = Context::lobbyModel();
    UserModel& user = Context::userModel();
    const std::vector<ServerEvent>& updates = record(ServerEvent::MATCH_UPDATE);
    FakeTable table;
};

} // namespace lunaveil
