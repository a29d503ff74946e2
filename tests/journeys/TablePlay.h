#pragma once

#include "journeys/TableJourney.h"
#include "multi/controller/Context.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "platform/base/EventDispatcher.h"

namespace lunaveil {

/// The table's own journeys: a regular player against a bot that sits still unless a test tunes it, and ways to
/// steer a game whatever the deal.
class TablePlay : public TableJourney {
protected:
    void SetUp() override
    {
        startAsRegular();
        paceBots(1h);
        tuneBots("RESIGN_PROBABILITY", 0);
        for (const auto type : {ServerEvent::END_DUEL_GAME, ServerEvent::END_TOURNEY_GAME, ServerEvent::END_BONUS_GAME})
            Context::dispatcher().on<ServerEvent>(Context::scope(), type,
                                                  [this](const ServerEvent& end) { lastEnd = end; });
    }

    /// The bot runs through its deck without ever scoring.
    static void botOnlyDraws()
    {
        paceBots(0.2s);
        for (const char* key :
             {"REGULAR_CARD_FITNESS", "CARD_UNDERNEATH_FITNESS", "GOLD_CARD_FITNESS", "KEY_CARD_FITNESS"})
            tuneBots(key, -1);
    }

    void touch(std::string_view node)
    {
        ASSERT_TRUE(player().tapNode(node)) << node;
        waitForTable();
    }

    void touchSlot(const Value& slot)
    {
        player().tapSlot(slot);
        waitForTable();
    }

    void drawAll()
    {
        while (table()["deck"].toInt() > 0)
            touch("deck");
    }

    void takeFreeJoker()
    {
        Context::helpersModel().addLocalGift(HelpersModel::EXTRA_JOKER);
        touch("GameScreen.joker");
    }

    /// Plays a card with a joker's help. Keys come first and gold comes last, so that a game lasts.
    void forceCard()
    {
        waitUntil("the keys", [&] { return !table()["keysFlying"]; });
        takeFreeJoker();
        Value::List slots = table()["slots"].items();
        std::erase_if(slots, [](const Value& slot) { return !slot["playable"]; });
        ASSERT_FALSE(slots.empty());
        touchSlot(std::ranges::max(slots, {}, [&](const Value& slot) {
            return slot["gold"] ? -1 : slot["key"] ? 1 : 0;
        }));
    }

    void forceTheEnd()
    {
        while (playing() && !HasFatalFailure())
            forceCard();
    }

    /// The first along the road.
    static const Level& levelWhere(const std::function<bool(const Level&)>& suits)
    {
        const LevelsModel& levels = Context::levelsModel();
        for (const std::string& saloon : Context::lobbyModel().environments()) {
            for (const std::string& id : levels.getEnvironmentLevelNames(saloon)) {
                if (suits(*levels.getLevel(id)))
                    return *levels.getLevel(id);
            }
        }
        throw std::runtime_error("no level suits the test");
    }

    static Price purse() { return Context::userModel().user().balance(); }
    bool won() const { return lastEnd.winner == Context::userModel().userId(); }

    ServerEventFields lastEnd;
};

} // namespace lunaveil
