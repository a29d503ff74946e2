/*
 * Plays matches against bots and checks what the player's side sees of them: seats filling, entry
 * rules, answers to commands, rematches, and bots that leave or pause. The tests drive the model,
 * lobby and user of the MatchTest fixture, and time passes only as far as wait or the loop moves
 * it, so delays can be checked to the millisecond. The lists in updates and from record keep
 * growing during a test, whereas newCalls hands over just the calls made since it was last asked.
 */
#include "multi/controller/SetupMap.h"
#include "multi/controller/StatsController.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/TutorialsModel.h"
#include "multi/support/MatchTest.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using LocalControllerTest = MatchTest;

TEST_F(LocalControllerTest, BotsJoinOneByOneUntilTheMatchIsFull)
{
    const MatchVO first = model.searchMatch(*lobby.getRoomById("castle-tourney8")).value();
    EXPECT_EQ(first.id, "castle-tourney8_0");
    EXPECT_THAT(updates, IsEmpty());
    wait(4s);

    size_t seated = first.seatedUsers().size();
    for (const ServerEvent& update : updates) {
        const MatchVO match(update.match);
        // The first update repeats the seat count that the search returned, and each later one
        // adds a seat. The counter is raised after the comparison, so 17 at the end means that the
        // last update seated 16.
        EXPECT_EQ(match.seatedUsers().size(), seated++);
        // Addresses are compared here, so the loop has to bind by reference; a copy would never be
        // the last element.
        EXPECT_EQ(match.isReady, &update == &updates.back());
        EXPECT_EQ(match.getUserIndex("me"), first.getUserIndex("me"));
    }
    EXPECT_EQ(seated, 17u);
}

TEST_F(LocalControllerTest, ANewSearchHearsNothingOfAnAbandonedOne)
{
    // Ids are numbered across searches: the abandoned one took _0, so the next is _1. Its room
    // fills within four seconds in the test above, so ten would bring any stray update to light.
    model.searchMatch(*lobby.getRoomById("castle-tourney8"));
    model.searchMatch(*lobby.getRoomById("castle-bonus"));
    wait(10s);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].match["id"], "castle-bonus_1");
}

TEST_F(LocalControllerTest, TheTutorialDuelIsReadyAtOnceAndOpenToAnEmptyPurse)
{
    SetupMap::FIRST_RUN = true;
    // Takes the whole starting purse of 500 coins, where a duel otherwise costs 50.
    user.alterCoins(-500, true);
    enter("castle-duel");
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(model.opponentUserId(), "BOT_TUTOR");
    resign();
    EXPECT_THAT(funnelSteps(), ElementsAre("completeTutorialLevel"));
}

TEST_F(LocalControllerTest, NothingStartsForAPlayerWhoMayNotEnter)
{
    enter("mines-duel");
    lobby.setCooldown("bonus", false, false);
    enter("castle-bonus");
    // Leaves 500 - 451 = 49 coins, one short of the price of a duel. The purse is cut last, so
    // that the two refusals before it cannot be put down to a lack of money.
    user.alterCoins(-451, true);
    enter("castle-duel");
    EXPECT_EQ(model.gameSessionsCounter(), 0);
    EXPECT_THAT(newCalls(), IsEmpty());
}

TEST_F(LocalControllerTest, TheStartFindsEveryVariableSetAndAnAnswerTakesTwoDelays)
{
    // The listener must be in place before enter, which starts the game; its checks run while the
    // event is being dispatched, when other listeners may already read these values.
    Context::dispatcher().on(Context::scope(), ServerEvent::START_GAME, [this] {
        EXPECT_EQ(std::tuple(model.round(), model.slots().size(), model.deck().size()), std::tuple(1, 4u, 5u));
        EXPECT_EQ(model.tasks().goldCardsTask, 1);
        EXPECT_EQ(model.myTally().userId, "me");
    });
    enter("castle-duel");
    EXPECT_EQ(Context::statsController().getStatsData("bot_difficulty"), "s1");

    const auto& answers = record(ServerEvent::SERVER_COMMAND);
    const auto& chat = record(ServerEvent::CHAT_MESSAGE);
    model.gameCommand("extraCards", R"({"extendedVersion": true})"_json);
    model.sendChat("hello");
    // Nothing may come at 79 ms and the answer must be there at 80, which pins the sum of both
    // delays exactly.
    wait(79ms);
    EXPECT_THAT(answers, IsEmpty());
    wait(1ms);
    EXPECT_EQ(answers.at(0).params["cards"].size(), 4u);
    EXPECT_EQ(user.cash(), 19);
    EXPECT_EQ(std::tuple(chat.at(0).senderId, chat.at(0).message), std::tuple("me", "hello"));
}

TEST_F(LocalControllerTest, LevelsComeFromTheConfiguredSaloons)
{
    // The purse has to last for 3 modes of 25 starts each.
    user.updateUserData(R"({"xpLevel": 4, "coins": 1000000})"_json);
    const std::pair<const char*, std::set<char>> cases[] = {
        {"singleArea", {'m'}}, {"upToArea", {'c', 'm'}}, {"maxArea", {'c', 'm', 'w'}}};
    for (const auto& [mode, expected] : cases) {
        configure("LEVELS_SELECTION_MODE", mode);
        std::set<char> saloons;
        // The first letter of a level id tells its saloon. The sets must match exactly, so the 25
        // starts have to turn up each permitted saloon and no other.
        for (int time = 0; time < 25; ++time) {
            lobby.skipCooldown("bonus", true);
            model.startGame(model.searchMatch(*lobby.getRoomById("mines-bonus")).value());
            saloons.insert(model.levelId().front());
        }
        EXPECT_EQ(saloons, expected) << mode;
    }
}

TEST_F(LocalControllerTest, ARematchStartsWhenBothHaveAskedWhateverTheCooldown)
{
    enter("castle-duel");
    const std::string firstLevel = model.levelId();
    const std::string bot = model.opponentUserId();
    resign();
    // This also empties the list of calls, so that the check at the end sees the rematch alone.
    EXPECT_THAT(
        newCalls(),
        ElementsAre(R"(multi/startGame {"roomId":"castle-duel","isRematch":false,"skipCooldowns":false})",
                    testing::StartsWith(R"(multi/endDuelGame {"roomId":"castle-duel","winner":"","abandons":["me"])")));

    model.askRematch();
    EXPECT_EQ(model.rematchWish("me"), true);
    // A wish has three states: yes, no, and not yet given. The start of the rematch clears it
    // again.
    EXPECT_EQ(model.rematchWish(bot), std::nullopt);
    wait(3s);
    EXPECT_TRUE(model.playing());
    EXPECT_NE(model.levelId(), firstLevel);
    EXPECT_EQ(model.rematchWish("me"), std::nullopt);
    // Two games at 50 coins each: 500 - 100 = 400.
    EXPECT_EQ(user.user().balance(), (Price{400, 18}));
    EXPECT_THAT(newCalls(),
                ElementsAre(R"(multi/startGame {"roomId":"castle-duel","isRematch":true,"skipCooldowns":true})"));
}

TEST_F(LocalControllerTest, ABeatenBotMayLeaveUnlessThePlayerHasLeftFirst)
{
    tuneBots("EXIT_LOST_PROBABILITY", 1);
    const auto& counts = record(ServerEvent::USER_COUNT_CHANGE);
    enter("castle-duel");
    win();
    model.leaveRoom();

    enter("castle-duel");
    win();
    // These two seconds cover both bots: the second has not left yet, and the first, whose player
    // went before it, must never be counted.
    wait(2s);
    EXPECT_THAT(counts, IsEmpty());
    wait(2s);
    EXPECT_EQ(std::tuple(counts.at(0).usersNo, counts.at(0).roomVO->id), std::tuple(1, "castle-duel"));
}

TEST_F(LocalControllerTest, BotsWaitWhileATutorialHoldsThePlayerAndNoneHoldsThemOnceTheirTimeRuns)
{
    const auto trigger = [](std::string_view name) {
        Context::dispatch(TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL, {.trigger = name}));
        return Context::tutorialsModel().currentTutorialId();
    };
    Context::tutorialsModel().loadTutorials(
        R"([{"id": "tutor_done", "type": "simpleClick", "trigger": ["emptyDeck"], "bubble": [0, 0, 90, 40]},
            {"id": "tutor_joker", "type": "forcedClick", "trigger": ["cardTransfered"], "bubble": [0, 0, 90, 40]}])"_json);
    // A bot that values no card draws its deck and declares done, which wins it a tie.
    for (const char* pace : {"SCAN_ACTION_DELAY", "DRAW_ACTION_DELAY"})
        tuneBots(pace, R"([0.1, 0.1])"_json);
    enter("castle-duel");

    ASSERT_EQ(trigger("emptyDeck"), "tutor_done");
    // A minute is far more than five draws at this pace need, so a full deck shows that the bot
    // stood still.
    wait(60s);
    EXPECT_EQ(model.opponentTally().deckCardsLeft, 5);
    EXPECT_TRUE(model.doneUser().empty());
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));

    // Small steps stop the clock soon after the bot declares done, while the match is still
    // running, as the trigger below needs.
    ASSERT_TRUE(game.loop.advanceUntil([&] { return !model.doneUser().empty(); }, 10s, 100ms));
    EXPECT_EQ(model.opponentTally().deckCardsLeft, 0);
    EXPECT_EQ(trigger(TutorialsModel::TUTORIAL_TRIGGER_CARD_TRANSFERED), "");
}

TEST_F(LocalControllerTest, TurningAFriendAwayKeepsTheSearchLocal)
{
    const RoomVO& room = *lobby.getRoomById("castle-duel");
    model.searchMatch(room);
    model.challengeResponse(room, "ann", "match", false);
    EXPECT_TRUE(model.isLocalPlay(&room));
    model.challengeResponse(room, "ann", "match", true);
    EXPECT_FALSE(model.isLocalPlay(&room));
}

} // namespace
} // namespace lunaveil
