/*
 * Plays duels on the game server and checks that helpers, purse and tutorials work there as they
 * do at a local table. SetUp lets the rival search first and gives the server a second before the
 * player sits down in the same room. Each test then begins with a table at rest and a game that is
 * not local.
 */
#include "journeys/RemotePlay.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/TutorialsModel.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;

/// A duel on the game server, against a rival who sits still.
class RemoteDuel : public RemotePlay {
protected:
    void SetUp() override
    {
        startAmongRivals(1);
        rivals.front()->search("greenCastle-duel");
        wait(1s);
        TablePlayer::sitDown("greenCastle-duel", false);
        waitForTable();
        ASSERT_FALSE(Context::gameModel().isLocalPlay());
    }
};

TEST_F(RemoteDuel, TheTableChargesEachHelperOnceAndTheServersBooksAgree)
{
    EXPECT_EQ(textOf("GameScreen.txtMyDeckCounter"), table()["deck"].toText());
    const Price start = purse();
    for (int undo = 0; undo < 2; ++undo) {
        touch("deck");
        touch("GameScreen.undoButton");
    }
    touch("GameScreen.joker");
    for (int purchase = 0; purchase < 2; ++purchase) {
        drawAll();
        touch("GameScreen.extraCardsButton");
        EXPECT_EQ(table()["deck"].toInt(), 5);
    }
    // The first undo is free and the second costs 20 coins. The joker costs 2 cash, and the extra
    // cards cost 60 coins the first time and 3 cash the second.
    EXPECT_EQ(purse(), (Price{start.coins - 20 - 60, start.cash - 2 - 3}));

    rivals.front()->client.sendRequest("gameCommand.transferCard", Value::object({{"from", "deck"}, {"to", "main"}}));
    wait(1s);
    EXPECT_EQ(textOf("GameScreen.txtOpponentDeckCounter"), std::to_string(Context::gameModel().deck().size() - 1));
    playToTheEnd();
    EXPECT_TRUE(won());
    wait(20s);

    const Price shown = purse();
    // The game is started afresh, so this purse comes from the stored account and not from what
    // the table counted.
    startAsRegular();
    EXPECT_EQ(purse(), shown);
}

TEST_F(RemoteDuel, AHelperBeyondThePurseIsNotAskedFor)
{
    // A joker costs 2 cash, so this purse is one short.
    Context::userModel().updateUserData(Value::object({{"cash", 1}}));
    touch("GameScreen.joker");
    EXPECT_THAT(panels(), ElementsAre("NoCurrencyAlert"));
    EXPECT_EQ(Context::gameModel().myTally().multiplier, 0);
}

TEST_F(RemoteDuel, ATutorialShowsButLetsThePlayerRaceOn)
{
    TutorialsModel::TUTORIALS_ENABLED = true;
    Context::dispatch(
        TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL, {.trigger = TutorialsModel::TUTORIAL_TRIGGER_EMPTY_DECK}));
    ASSERT_EQ(state()["tutorial"], "tutor_done");
    wait(400ms);
    EXPECT_TRUE(shows("TutorialScreen"));

    const int deck = table()["deck"].toInt();
    touch("deck");
    waitForTable();
    EXPECT_EQ(table()["deck"].toInt(), deck - 1);
    EXPECT_EQ(state()["tutorial"], Value()) << "the move closes it";
}

} // namespace
} // namespace lunaveil
