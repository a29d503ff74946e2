/*
 * Plays duels between two connected guests and checks what the server tells each of them and what
 * it writes to their accounts. A duel goes from search() over a shared match to start(), which
 * opens the table once both have called it; moves and commands follow until an "endDuelGame". The
 * tests rely on heard() giving the events since its last call, so some calls merely clear what
 * came before, while last() and variable() show the newest state. Coins are the main evidence: a
 * guest has 500, a duel takes 40 from each, and the winner gets 100. A restart before reading an
 * account shows that the result was stored.
 */
#include "server/support/TestPlayer.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;

// Both players are members, so they are made after the ServerTest base and before the body of the
// test, which finds them logged in.
struct DuelTest : ServerTest {
    TestPlayer ada{*this, newGuest()};
    TestPlayer bea{*this, newGuest()};
};

TEST_F(DuelTest, GoesFromTheSearchToTheSettlement)
{
    EXPECT_EQ(ada.heard(), "connection login");
    ada.search("duel");
    Value match = ada.last("matchUpdate")["match"];
    EXPECT_THAT(match, Has(R"({"isReady": false, "password": "", "roomId": "duel"})"));
    EXPECT_TRUE(match["users"][1].isNull());

    // Of each other, and of themselves, the players learn only who sits there.
    bea.search("duel");
    match = ada.last("matchUpdate")["match"];
    EXPECT_TRUE(match["isReady"]);
    for (const Value& seated : match["users"].items()) {
        std::vector<std::string> fields;
        for (const auto& member : seated.members())
            fields.push_back(member.first);
        EXPECT_THAT(fields, testing::UnorderedElementsAre("userId", "username", "photoPath", "country"));
    }
    ada.start();
    // The two updates are Ada's own search and Bea's arrival. Her start adds nothing, because the
    // table opens only when Bea has started too.
    EXPECT_EQ(ada.heard(), "matchUpdate matchUpdate");
    bea.start();
    EXPECT_EQ(ada.heard(), "roomVariablesUpdate");
    EXPECT_THAT(ada.client.joinedRoom()->name, testing::StartsWith("duel_"));
    EXPECT_THAT(ada.client.joinedRoom()->variables,
                Has(R"({"status": "playing", "round": 1, "isRematch": false, "levelId": "inn_1"})"));
    EXPECT_EQ(ada.variable("slots"), bea.variable("slots"));
    EXPECT_EQ(ada.variable("users")[1], match["users"][1]);
    EXPECT_EQ(init(ada.id)["lobby"]["duelTime"], 130);

    // Two cards left after one was taken: each board holds three, so Ada's takes of 0 and 1 and
    // then 2 clear hers and end the duel.
    bea.take({0});
    EXPECT_EQ(ada.variable("players")[1]["cardsLeft"], 2);
    ada.take({0, 1});
    ada.heard();
    ada.take({2});
    EXPECT_THAT(ada.heard(), testing::EndsWith("roomVariablesUpdate serverCommand roomVariablesUpdate endDuelGame"));
    const Value end = bea.last("endDuelGame");
    EXPECT_EQ(end["winner"], ada.id);
    EXPECT_EQ(end["scores"][bea.id], 112);
    EXPECT_THAT(end, Has(R"({"endingType": "clearedBoardEnding", "prizes": {"xpPoints": 10, "coins": 0}})"));

    restart();
    // Ada has 500 - 40 + 100 = 560 coins and Bea 500 - 40 = 460. Of the 20 cash each had, Ada's
    // three takes cost 3 and Bea's one cost 1.
    EXPECT_THAT(user(ada.id), Has(R"({"coins": 560, "cash": 17, "xpPoints": 30, "winnings": 1, "totalGames": 1})"));
    EXPECT_THAT(user(bea.id), Has(R"({"coins": 460, "cash": 19, "xpPoints": 10, "winnings": 0, "totalGames": 1})"));
    EXPECT_EQ(init(bea.id)["lobby"]["duelTime"], 100);
}

TEST_F(DuelTest, EndsByTheDoneTimerAndByResignation)
{
    startDuel(ada, bea);
    EXPECT_EQ(bea.command("done")["doneUser"], bea.id);
    EXPECT_EQ(ada.variable("doneUser"), bea.id);
    // Nobody has taken a card, so the scores are level. The duel still runs 21 seconds after Bea's
    // done and is over at 22, and the tie goes to her as the one who was done first.
    pass(21s);
    EXPECT_FALSE(ada.last("endDuelGame"));
    pass(1s);
    EXPECT_EQ(ada.last("endDuelGame")["endingType"], "doneTimeoutEnding");
    EXPECT_EQ(ada.last("endDuelGame")["winner"], bea.id);

    startDuel(ada, bea);
    // Resigning twice must settle the duel once. Bea's two wins make 500 + 60 + 60 = 620; a second
    // payment would show as 720.
    for (int i = 0; i < 2; ++i)
        ada.request("resignGame", Value::object({{"resignReason", "noCards"}}));
    EXPECT_EQ(bea.last("endDuelGame")["endingType"], "resignedNoCardsEnding");
    EXPECT_THAT(user(bea.id), Has(R"({"coins": 620, "winnings": 2})"));
}

TEST_F(DuelTest, ADoneWhileBehindResignsAndALeadOrATieWaitsForTheDoneTime)
{
    struct Case {
        std::initializer_list<int> adaTakes, beaTakes;
        /// After Ada's done, if the game goes on.
        std::initializer_list<int> beaThenTakes;
        const char* ending;
        bool adaWins;
    };
    // In turn: Ada is done while behind and so resigns; both are done on a tie, which the first to
    // be done wins; Ada is done in the lead and Bea, done while behind, resigns; Ada is done in
    // the lead but Bea overtakes her with two more cards before her own done.
    for (const auto& [adaTakes, beaTakes, beaThenTakes, ending, adaWins] : {
             Case{{}, {0}, {}, "resignedNoCardsEnding", false},
             Case{{}, {}, {}, "doneTimeoutEnding", true},
             Case{{0}, {}, {}, "resignedNoCardsEnding", true},
             Case{{0}, {}, {0, 1}, "doneTimeoutEnding", false},
         }) {
        startDuel(ada, bea);
        ada.take(adaTakes);
        bea.take(beaTakes);
        ada.command("done");
        // Only in the first case has Ada's done already ended the duel. In the others it goes on
        // until Bea is done as well, which ends it without waiting for the timer.
        if (bea.variable("status") == "playing") {
            EXPECT_EQ(bea.variable("doneUser"), ada.id);
            bea.take(beaThenTakes);
            bea.command("done");
        }
        EXPECT_THAT(bea.last("endDuelGame"),
                    Has(fmt::format(R"({{"endingType": "{}", "winner": "{}"}})", ending, adaWins ? ada.id : bea.id)));
        ada.request("resignGame");
    }
}

TEST_F(DuelTest, TheDoneUserMayNeitherPlayNorBuy)
{
    startDuel(ada, bea);
    ada.move("deck");
    ada.command("done");
    const Value before = user(ada.id);
    EXPECT_THAT(ada.move("slot-0", "main"), Has(R"({"success": false, "pos": 0, "from": "slot-0"})"));
    // The draw before the done left 29 cards, and this refused one takes none. The reply still
    // carries the board, so the device can put itself right.
    EXPECT_EQ(ada.move("deck")["board"]["deckHolder"].size(), 29u);
    EXPECT_EQ(ada.command("undo"), json::parse(R"({"success": false, "reason": "illegal"})"));
    EXPECT_EQ(ada.command("extraJoker"), json::parse(R"({"success": false})"));
    EXPECT_EQ(ada.command("extraCards", R"({"extendedVersion": false})"), json::parse(R"({"success": false})"));
    EXPECT_FALSE(ada.command("done"));
    // A refused purchase must not be charged either.
    EXPECT_EQ(user(ada.id), before);
    EXPECT_EQ(ada.variable("players")[0]["deckCardsLeft"], 29);
    EXPECT_TRUE(bea.move("deck")["success"]);
}

TEST_F(DuelTest, OneWhoWalksOutKeepsWhatTheirDeviceShows)
{
    startDuel(ada, bea);
    ada.take({0});
    bea.heard();
    ada.leaveRoom();
    EXPECT_EQ(bea.heard(), "roomVariablesUpdate endDuelGame userCountChange");
    EXPECT_EQ(bea.client.joinedRoom()->userCount(), 1);
    // The opponent has left the room, so asking for a rematch brings nothing at all.
    bea.request("askRematch");
    EXPECT_EQ(bea.heard(), "");

    restart();
    // Ada loses her bet of 40, but the game isn't counted for her and brings no xpPoints, unlike
    // the finished duel of a loser, which gives 10 and counts as one game.
    EXPECT_THAT(user(ada.id), Has(R"({"coins": 460, "xpPoints": 0, "totalGames": 0})"));
    EXPECT_EQ(coins(bea.id), 560);
}

TEST_F(DuelTest, OffersARematchForAWhile)
{
    startDuel(ada, bea);
    // Asked while the duel still runs, this has no effect; the same request counts once the duel
    // is over.
    ada.request("askRematch");
    EXPECT_EQ(bea.heard(), "");
    ada.request("resignGame");
    ada.request("askRematch");
    EXPECT_EQ(bea.variable("rematch"), Value::object({{ada.id, true}}));
    bea.request("askRematch");
    EXPECT_THAT(ada.client.joinedRoom()->variables,
                Has(R"({"status": "playing", "isRematch": true, "rematch": null})"));
    // The first duel and the rematch each took 40 coins, 500 to 420, and the rematch also cost 1
    // of the 20 cash.
    EXPECT_THAT(user(ada.id), Has(R"({"coins": 420, "cash": 19})"));

    ada.request("resignGame");
    ada.request("askRematch");
    // By 33 seconds the offer has lapsed, so Bea's request no longer starts a game and both are
    // shown as unwilling.
    pass(33s);
    bea.request("askRematch");
    EXPECT_EQ(ada.variable("rematch"), Value::object({{ada.id, false}, {bea.id, false}}));
    EXPECT_EQ(ada.variable("status"), "finished");
}

TEST_F(DuelTest, GivesNoRematchToAnEmptyPurse)
{
    startDuel(ada, bea);
    ada.request("resignGame");
    ada.request("askRematch");
    // Ada had 460 coins when she asked, enough for another bet of 40. This leaves her 10, so the
    // purse has to be checked again when Bea agrees, and Ada is named as the one who can't pay.
    batch(ada.id, {{"removeCoins", R"({"amount": 450})"}});
    bea.request("askRematch");
    EXPECT_EQ(bea.variable("rematch")[bea.id], false);
    EXPECT_EQ(bea.variable("rematchUnable"), ada.id);
    EXPECT_EQ(bea.variable("status"), "finished");
}

TEST_F(DuelTest, ChargesForHelpersAsTheDeviceDoes)
{
    startDuel(ada, bea);
    // The first undo is free, leaving the 460 that remain after the bet; the second costs 7.
    for (const int expected : {460, 453}) {
        ada.move("deck");
        EXPECT_TRUE(ada.command("undo")["success"]);
        EXPECT_EQ(coins(ada.id), expected);
    }

    EXPECT_EQ(ada.command("extraCards", R"({"extendedVersion": false})")["cards"].size(), 2u);
    EXPECT_EQ(ada.command("extraCards", R"({"extendedVersion": false})")["cards"].size(), 3u);
    EXPECT_THAT(ada.command("extraCards", R"({"extendedVersion": true})"), Has(R"({"success": false})"));
    // The two purchases of cards together took 60 coins, 453 to 393, and 15 of the 20 cash.
    EXPECT_THAT(user(ada.id), Has(R"({"coins": 393, "cash": 5})"));

    const std::pair tutorial{"setTutorialStep", R"({"tutorialStep": "tutor_joker"})"};
    // After the tutorial's step is reported the first joker is free, so 20 stays 20. Reporting the
    // step again gives no second free one, and the next joker costs 1.
    for (const int expected : {20, 19}) {
        batch(bea.id, {tutorial});
        EXPECT_TRUE(bea.command("extraJoker")["success"]);
        EXPECT_EQ(user(bea.id)["cash"], expected);
    }
    batch(ada.id, {tutorial});
    ada.move("deck");
    ada.command("extraJoker");
    EXPECT_EQ(user(ada.id)["cash"], 4);
}

TEST_F(DuelTest, ATutorialsFreeUseIsFreeEvenWhenItOvertakesTheReport)
{
    startDuel(ada, bea);
    EXPECT_TRUE(ada.command("extraJoker")["success"]);
    // The purchase reaches the server before the report that makes it free, so the cash taken for
    // it has to come back when the report arrives.
    batch(ada.id, {{"setTutorialStep", R"({"tutorialStep": "tutor_joker"})"}});
    EXPECT_EQ(user(ada.id)["cash"], 20);
}

TEST_F(DuelTest, RefusesWhatAnHonestClientNeverSends)
{
    startDuel(ada, bea);
    ada.command("extraJoker");
    // Slot 2 is refused while slots 0 and 1 still hold their cards. The refused moves must leave
    // the joker in play, since the card of slot 1 goes onto it afterwards.
    EXPECT_THAT(ada.move("slot-2"), Has(R"({"success": false, "pos": 0, "from": "slot-2"})"));
    EXPECT_THAT(ada.move("deck", "slot-0"), Has(R"({"success": false})"));
    EXPECT_FALSE(ada.command("shuffle"));
    EXPECT_TRUE(ada.move("slot-1")["success"]);

    TestPlayer eve(*this, newGuest());
    // Eve presents the very match Ada received, with its password, but has no seat in it. Her
    // moves get no answer and her resignation doesn't end the duel.
    eve.start(ada.last("matchUpdate")["match"]);
    EXPECT_FALSE(eve.move("deck"));
    eve.request("resignGame");
    EXPECT_EQ(ada.variable("status"), "playing");
}

TEST_F(DuelTest, StartsOnlyWithThePasswordAndIsCalledOffForALatecomer)
{
    ada.search("duel");
    bea.search("duel");
    ada.start();
    Value forged = bea.last("matchUpdate")["match"].clone();
    forged.set("password", "guess");
    bea.start(forged);
    EXPECT_FALSE(ada.client.joinedRoom());

    // Once 30 seconds are over, Bea, who never started properly, gets an empty update, which means
    // that her match is off. Ada, who did start, goes back to waiting alone in the first seat. No
    // bet has been taken.
    pass(30s);
    EXPECT_EQ(bea.last("matchUpdate"), Value::object());
    EXPECT_EQ(ada.last("matchUpdate")["match"]["users"][0]["userId"], ada.id);
    EXPECT_TRUE(ada.last("matchUpdate")["match"]["users"][1].isNull());
    EXPECT_EQ(coins(ada.id), 500);
}

TEST_F(DuelTest, ACancelledSearchLeavesInSilenceAndABarredOneIsTold)
{
    ada.search("duel");
    ada.heard();
    ada.request("cancelMatch", Value::object({{"botGameInProgress", true}}));
    bea.search("duel");
    EXPECT_EQ(ada.heard(), "");
    // Had Ada's cancelled search still been waiting, Bea would have been paired with her and the
    // match would be ready.
    EXPECT_FALSE(bea.last("matchUpdate")["match"]["isReady"]);

    // This leaves 30 coins, less than the duel's bet of 40, so even the duel room turns her away.
    // Each refusal is an empty "matchUpdate" and not silence.
    batch(ada.id, {{"removeCoins", R"({"amount": 470})"}});
    for (const char* room : {"lofty", "attic", "bonus", "duel"}) {
        ada.search(room);
        EXPECT_EQ(ada.heard(), "matchUpdate") << room;
        EXPECT_EQ(ada.last("matchUpdate"), Value::object()) << room;
    }
}

TEST_F(DuelTest, ChatStaysAtItsTable)
{
    TestPlayer eve(*this, newGuest());
    startDuel(ada, bea);
    // Each line break and control character becomes one space, hence the two at the end for \x7F
    // and \r. The marks that steer the direction of text, in the next message, are dropped without
    // a trace.
    ada.client.sendPrivateMessage(bea.id, "Καλή τύχη\nAdmin:\u2028pay\u2029now\xC2\x85or\xC2\x9Bnever\x7F\r");
    ada.client.sendPrivateMessage(bea.id, "\u202Eyap \u2067Bea\u2069\u200F");
    ada.client.sendPrivateMessage(eve.id, "psst");
    eve.client.sendPrivateMessage(ada.id, "psst");
    ada.client.sendPrivateMessage(bea.id, std::string(100'000, 'x'));
    pass();
    server->announce("Closing soon");
    pass();

    // The 100,000 letters are cut to 200. The sender gets each message back as the others see it,
    // so both chats are equal, while Eve, who sits at no table, gets neither the private messages
    // nor the announcement.
    EXPECT_THAT(bea.chat, ElementsAre(ada.id + ": Καλή τύχη Admin: pay now or never  ", ada.id + ": yap Bea",
                                      ada.id + ": " + std::string(200, 'x'), "{Server.Mod}: Closing soon"));
    EXPECT_EQ(ada.chat, bea.chat);
    EXPECT_THAT(eve.chat, ElementsAre());
}

TEST_F(DuelTest, AGameCutShortByAStopGivesItsBetsBackOnce)
{
    startDuel(ada, bea);
    restart();
    pass(2s);
    EXPECT_EQ(ada.heard(), "connectionRetry connectionLost");
    // The second restart would pay the bets back again if the first hadn't recorded it: 500 is
    // right, 540 would be one bet too many.
    restart();
    for (const TestPlayer* player : {&ada, &bea}) {
        EXPECT_EQ(coins(player->id), 500);
        EXPECT_EQ(init(player->id)["lobby"]["duelTime"], 0);
    }
}

using SecondHostTest = ServerTest;

TEST_F(SecondHostTest, CarriesTheGameWhileTheLobbyStaysOnTheFirst)
{
    restart(R"({"matchHost": "localhost"})");
    TestPlayer ada(*this, newGuest());
    TestPlayer bea(*this, newGuest());
    ada.search("duel");
    bea.search("duel");
    const Value match = ada.last("matchUpdate")["match"];
    ASSERT_EQ(match["server"], "localhost");

    // The last argument makes these sessions skip the lobby. They can therefore stand beside the
    // lobby sessions of the same accounts, where a second lobby login would replace the first.
    TestPlayer adaAtTable(*this, ada.id, {.host = "localhost"}, true);
    TestPlayer beaAtTable(*this, bea.id, {.host = "localhost"}, true);
    ada.heard();
    adaAtTable.start(match);
    beaAtTable.start(match);
    EXPECT_TRUE(adaAtTable.move("deck")["success"]);

    beaAtTable.client.disconnect();
    pass();
    EXPECT_EQ(adaAtTable.last("endDuelGame")["winner"], ada.id);
    EXPECT_EQ(ada.heard(), "");
    EXPECT_TRUE(bea.client.isConnected());
}

} // namespace
} // namespace lunaveil
