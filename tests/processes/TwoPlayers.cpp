/*
 * Sets up a server and two signed-in games, and offers the moves from which tests build their
 * matches. The order is launch, signIn, a search or a challenge, then waitForTables, after which
 * cards can be played. Moves go through the screen like a player's, and their results are read
 * from the game's reported state. Account checks compare that state with the server's books.
 * TearDown closes the games still open and turns problems they report into test failures.
 */
#include "processes/TwoPlayers.h"

#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Json.h"
#include "server/store/Store.h"

namespace lunaveil {
namespace {

const std::string PASSPHRASE = "open sesame";

/// Signing in adds the purse of the device's guest to such an account.
void makeRegular(Account& account, std::string locale, std::string country)
{
    account.user.locale = std::move(locale);
    account.user.country = std::move(country);
    account.lastActive = 1;
    account.firstRun = false;
    account.mergeBonusPaid = true;
    // The tutorials' ids come from the game's own data, so a tutorial added there is marked as
    // done here too.
    const Value data = amf3::decode(zlib::inflate(files::read(files::programFolder() / "assets/mobileData.bin")));
    for (const Value& tutorial : data["TUTORIALS"].items())
        account.tutorials[tutorial["id"].text()] = true;
}

std::string_view endOf(std::string_view log)
{
    // The minimum keeps a short log from wrapping the unsigned subtraction: 10000 characters start
    // at 4000, while 100 start at 0.
    return log.substr(log.size() - std::min<size_t>(log.size(), 6000));
}

} // namespace

void TwoPlayers::TearDown()
{
    // nikos is the last thing that launch creates, so without him the launch wasn't completed and
    // the checks below are skipped.
    if (!nikos)
        return;
    for (RunningGame* player : both()) {
        try {
            if (!player->hasQuit()) {
                if (HasFailure())
                    player->shot("failed");
                EXPECT_EQ(json::stringify(player->state()["problems"]), "[]");
                EXPECT_TRUE(player->quit());
            }
        } catch (const std::exception& error) {
            // Caught for each player, so that trouble with one still leaves the other to be closed
            // and checked. The failure recorded here also makes the log print below.
            ADD_FAILURE() << error.what();
        }
        EXPECT_EQ(player->log().find("card_transfer_illegal"), std::string::npos) << "A move was refused";
        if (HasFailure())
            fmt::print("The end of {}'s console:\n{}\n", player->name, endOf(player->log()));
    }
    EXPECT_EQ(server->log(), "");
}

void TwoPlayers::launch(std::string_view config, int guests)
{
    server.emplace(folder / "server", config);
    const std::string annId = server->registerName("Ann", PASSPHRASE);
    const std::string nikosId = server->registerName("Niko", PASSPHRASE);
    while (std::ssize(guestIds) < guests)
        guestIds.push_back(server->booksOf("unidentified")["userData"]["userId"].text());

    // The accounts are changed while no server runs, so the next one starts from the changed
    // records. The guests are made before this, because making them takes a running server.
    server->kill();
    {
        // The block closes the store before the server opens the database again.
        Store store(server->databaseFile());
        store.accounts.update(annId, [](Account& account) { makeRegular(account, "en", "gb"); });
        store.accounts.update(nikosId, [](Account& account) { makeRegular(account, "el", "gr"); });
    }
    server->start();
    ann.emplace("Ann", folder / "ann", server->access());
    nikos.emplace("Niko", folder / "nikos", server->access());
}

void TwoPlayers::signIn()
{
    for (RunningGame* player : both())
        player->tapFor("StartScreen.facebookButton", "SignInPanel");
    for (RunningGame* player : both()) {
        // The field is cleared and typed again until it shows the whole name. Without the
        // clearing, a first try that left "An" would be followed by "AnAnn", which would not
        // match.
        player->waitUntil("the name to be taken", [&] {
            player->tap("SignInPanel.name.input");
            player->command("key ctrl+backspace");
            player->command("type " + player->name);
            return player->shows(player->name);
        });
        // The first Enter leads on from the name to the passphrase, and the second sends the form.
        player->command("key enter");
        player->command("type " + PASSPHRASE);
        player->command("key enter");
    }
    for (RunningGame* player : both()) {
        player->waitUntil("the lobby", [&] {
            const Value state = player->state();
            return state["connected"] && state["panels"].size() == 0 && player->shows("LobbyScreen");
        });
    }
}

void TwoPlayers::searchDuel(RunningGame& player)
{
    // When the room is already selected its buttons are showing, and the castle isn't tapped
    // again.
    if (!player.shows("RoomSelector.duelButton"))
        player.tapFor("greenCastle", "RoomSelector.duelButton");
    player.tapFor("RoomSelector.duelButton", "DuelTypePanel");
    player.tapFor("DuelTypePanel.worldButton", "DuelStartPanel");
}

void TwoPlayers::startDuel(std::string_view config)
{
    launch(config);
    signIn();
    searchDuel(*ann);
    searchDuel(*nikos);
    waitForTables();
}

void TwoPlayers::waitForTables()
{
    for (RunningGame* player : both()) {
        player->waitUntil("the deal", [&] {
            const Value state = player->state();
            // A table can exist while a panel still covers it, so the wait also asks for no open
            // panels; taps on cards are then free to land. This serves a first deal, a rematch and
            // a tourney round alike.
            return state["playing"] && state["table"] && state["panels"].size() == 0;
        });
    }
    shots("dealt");
}

void TwoPlayers::waitForRest(RunningGame& player)
{
    Value table;
    player.waitUntil("a table at rest", [&] {
        table = player.table();
        // Moving cards and moves still pending must both have ended before the state is judged.
        return !table["moving"] && !table["pending"];
    });
    // A game that ended meanwhile has no table, and that isn't counted as being out of step.
    EXPECT_TRUE(!table || table["inStep"]) << player.name;
}

void TwoPlayers::draw(RunningGame& player)
{
    // The deck as it was before the first tap is kept, so a tap that came to nothing is repeated
    // until the deck differs.
    const Value deck = player.table()["deck"];
    player.waitUntil("a card from the deck", [&] {
        player.tap("deck");
        return player.table()["deck"] != deck;
    });
}

void TwoPlayers::score(RunningGame& player)
{
    // The joker is laid first because "?" as the main card marks it; the second half then needs a
    // card that is playable on it. Reaching the end therefore takes two moves, the joker and the
    // card that covers it.
    player.waitUntil("a joker", [&] {
        player.tap("GameScreen.joker");
        waitForRest(player);
        return player.table()["main"] == "?";
    });
    player.waitUntil("a card on the joker", [&] {
        const Value slots = player.table()["slots"];
        const auto free =
            std::ranges::find_if(slots.items(), [](const Value& slot) { return slot["playable"].truthy(); });
        // With no playable slot nothing is tapped, and the wait looks again until one turns up or
        // patience runs out.
        if (free != slots.items().end())
            player.tapAt(*free);
        waitForRest(player);
        return player.table()["main"] != "?";
    });
}

void TwoPlayers::waitUntilBothSeeTheSame()
{
    // Checks both directions. If Niko's own deck reads 20 once at rest, Ann's counter for her
    // opponent must come to read "20", and then the same the other way round.
    for (const auto& [player, other] : {std::pair{&*ann, &*nikos}, {&*nikos, &*ann}}) {
        waitForRest(*other);
        const std::string deck = other->table()["deck"].toText();
        player->waitUntil("the other's deck of " + deck,
                          [&, player = player] { return player->textOf("GameScreen.txtOpponentDeckCounter") == deck; });
    }
}

void TwoPlayers::resign(RunningGame& player)
{
    player.tapFor("SettingsBar.toggle", "SettingsPanel.exitButton");
    player.tapFor("SettingsPanel.exitButton", "ExitGameAlert");
    player.tapAway("ExitGameAlert.exitButton");
}

void TwoPlayers::letAnnWin()
{
    // Ann has scored and Niko has merely drawn when he resigns. Waiting in between lets both moves
    // reach the other side before the duel ends.
    score(*ann);
    draw(*nikos);
    waitUntilBothSeeTheSame();
    resign(*nikos);
    for (RunningGame* player : both())
        player->waitFor("DuelEndPanel");
}

Value TwoPlayers::agreedAccount(RunningGame& player)
{
    const std::string userId = player.state()["user"]["userId"].text();
    Value onDevice, onServer;
    // The game and the server learn of a result at different times, so both are read afresh until
    // the whole records are equal. The outcome of the wait is ignored, since the comparison below
    // fails on a lasting difference and prints both records.
    loop.advanceUntil(
        [&] {
            onDevice = player.state()["user"];
            onServer = server->booksOf(userId)["userData"];
            return onDevice == onServer;
        },
        RunningGame::PATIENCE / 2, 300ms);
    EXPECT_EQ(json::stringify(onDevice), json::stringify(onServer));
    return onServer;
}

void TwoPlayers::expectCoins(int ofAnn, int ofNikos)
{
    // The amounts are looked at only after game and server agree, so a figure still on its way
    // isn't taken for the final one.
    EXPECT_EQ(agreedAccount(*ann)["coins"].toInt(), ofAnn);
    EXPECT_EQ(agreedAccount(*nikos)["coins"].toInt(), ofNikos);
}

void TwoPlayers::shots(std::string_view title)
{
    for (RunningGame* player : both())
        player->shot(fmt::format("{}-{}", testing::UnitTest::GetInstance()->current_test_info()->name(), title));
}

} // namespace lunaveil
