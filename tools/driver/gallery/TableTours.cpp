// The gallery's legs that are really played: the first run, and the tables with their tutorials.

#include "driver/gallery/Gallery.h"
#include "driver/game/RegularPlayer.h"
#include "driver/game/TablePlayer.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/Context.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/panels/ConfirmBuyPanel.h"

#include <set>

namespace lunaveil::tours {
namespace {

constexpr Seconds FADE = 400ms;
// With a wait of 400 ms after each touch, this gives up after two minutes of game time or a little
// more.
constexpr int MOST_TOUCHES = 300;

// The id of the step on show, empty when there is none. It is a reference into the model, so copy
// it where it must outlast a change of step, as `playUntil` does.
const std::string& tutorial()
{
    return Context::tutorialsModel().currentTutorialId();
}

bool playing()
{
    return Context::gameModel().playing();
}

// Waits for this very step, so a different one in its place makes the wait fail instead of giving
// a wrong picture.
void takeStep(Gallery& gallery, const std::string& id)
{
    gallery.waitUntil(id, [&] { return tutorial() == id; });
    gallery.wait(FADE);
    gallery.take(id);
}

// Closes the step by an event, without doing what it asks of the player.
void skipStep(Gallery& gallery)
{
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));
    gallery.wait(FADE);
}

/// Takes a picture of each tutorial on the way.
void playUntil(Gallery& gallery, const std::function<bool()>& arrived)
{
    // A step may last for several touches, but is pictured only at the first.
    std::set<std::string> taken;
    for (int touch = 0; touch < MOST_TOUCHES; ++touch) {
        if (const std::string id = tutorial(); !id.empty() && taken.insert(id).second)
            takeStep(gallery, id);
        // Asked after the picture, so that a step which is itself the goal, such as "tutor_undo"
        // in `helpers`, is still taken.
        if (arrived())
            return;
        TablePlayer(gallery.driver()).act();
        gallery.wait(FADE);
    }
    throw std::runtime_error("the game at the table leads nowhere");
}

// Call this before sitting down or queueing up. The room's id must exist, as the lookup is
// dereferenced.
void prepareFor(std::string_view roomId, std::string_view level)
{
    RegularPlayer::openAllSaloons();
    Context::userModel().updateUserData(Value::object({{"coins", 123'450}, {"cash", 250}}));
    Context::lobbyModel().skipCooldown(Context::lobbyModel().getRoomById(roomId)->type, true);
    Context::levelsModel().setPreselectedLevel(level);
}

void waitForDeal(Gallery& gallery)
{
    gallery.waitUntil("the game's start", playing);
    gallery.waitUntil("the deal", [&] {
        // The state may hold no table yet when the game has just begun; then the first half is
        // false and the wait goes on.
        const Value table = gallery.state()["table"];
        return table && !table["moving"];
    });
    gallery.wait(1s);
}

// Goes straight to the table, without the panel that `queueUp` passes through.
void sitDown(Gallery& gallery, std::string_view roomId, std::string_view level = {})
{
    prepareFor(roomId, level);
    TablePlayer::sitDown(roomId);
    waitForDeal(gallery);
}

/// Through the panel on which the players gather.
void queueUp(Gallery& gallery, std::string_view route, InitObj input, std::string_view startingText)
{
    gallery.open(route, std::move(input));
    gallery.take(fmt::format("{}-opened", route));
    // Looks for the text in the tour's language, so the key is translated first. The long limit
    // leaves time for the players to gather.
    gallery.waitFor(View::lang(startingText), 90s);
    gallery.wait(2.5s);
    gallery.take(fmt::format("{}-starting", route));
    waitForDeal(gallery);
}

void returnToLobby(Gallery& gallery, std::string_view returnButton)
{
    gallery.tap(returnButton);
    gallery.waitForScreen("lobbyScreen");
    gallery.wait(FADE);
    gallery.closePanels();
}

void takeToolTip(Gallery& gallery, std::string_view control)
{
    // No finger is down, so this hovers like a mouse, which is what brings up a tool tip. The move
    // at the end takes the pointer off the control again, clearing the next picture.
    gallery.driver().move(gallery.waitFor(fmt::format("GameScreen.{}", control)).bounds.center());
    gallery.wait(FADE);
    gallery.take(fmt::format("toolTip-{}", control));
    gallery.driver().move({4, 400});
}

void helpers(Gallery& gallery)
{
    playUntil(gallery, [] { return tutorial() == "tutor_undo"; });
    skipStep(gallery);
    // The condition does the work itself: each time it is asked it taps the deck, until the step
    // for finishing appears.
    gallery.waitUntil("an empty deck", [&] {
        TablePlayer(gallery.driver()).tapNode("deck");
        return tutorial() == "tutor_done";
    });
    takeStep(gallery, "tutor_done");
    skipStep(gallery);
    // The trigger is sent by hand, as the deck's own emptying led to "tutor_done" instead.
    Context::dispatch(
        TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL, {.trigger = TutorialsModel::TUTORIAL_TRIGGER_EMPTY_DECK}));
    takeStep(gallery, "tutor_extraCards");
    skipStep(gallery);
    for (const char* control : {"undoButton", "joker", "extraCardsButton", "doneButton"})
        takeToolTip(gallery, control);
}

void tablePanels(Gallery& gallery)
{
    gallery.takePanel("buyExtraTime", OpenPanelEvent::BUY_EXTRA_TIME_PANEL);
    gallery.takePanel("confirmBuy", OpenPanelEvent::CONFIRM_BUY_PANEL, ConfirmBuyPanelInput{{"extraCards"}});

    gallery.tap("ChatBar.txtMessage");
    gallery.take("chat");
    gallery.driver().tap({600, 580});
    gallery.tap("SettingsBar.toggle");
    gallery.wait(FADE);
    gallery.take("table-settings");
    gallery.tap("SettingsPanel.exitButton");
    gallery.waitForPanel("ExitGameAlert");
    gallery.take("alert-exit");
    // Closes the question about leaving without answering it, so that the same match goes on in
    // `winByDone`.
    gallery.closePanels();
}

// Ends the match that `helpers` and `tablePanels` left running, so it must come after both.
void winByDone(Gallery& gallery)
{
    gallery.tap("GameScreen.doneButton");
    takeStep(gallery, "tutor_doneConfirm");
    gallery.tap("DonePanel.okButton");
    gallery.wait(2s);
    gallery.take("doneNotice");
    gallery.waitFor("WinnerEnding");
    gallery.wait(1s);
    gallery.take("ending-won");
    gallery.waitForPanel("DuelEndPanel");
    gallery.take("duelEnd-rematch");
    // The bots' delay of 60 set in `tables` keeps the rival from answering, which leaves the panel
    // waiting for its picture.
    gallery.tap("DuelEndPanel.rematchButton");
    gallery.wait(FADE);
    gallery.take("duelEnd-rematchWaiting");
    returnToLobby(gallery, "DuelEndPanel.returnButton");
}

void loseADuel(Gallery& gallery)
{
    GameModel& model = Context::gameModel();
    // The bots play fast until the rival has points, then all but stop. The player has not touched
    // a card, and so is behind in the pictures that follow.
    TablePlayer::paceBots(0.3s);
    sitDown(gallery, "ironKeep-duel");
    gallery.waitUntil("the rival to score", [&] { return model.opponentTally().score > 0; });
    TablePlayer::paceBots(1h);
    gallery.takePanel("done-behind", OpenPanelEvent::DONE_PANEL);

    // Speaks for the server: the rival seems to have finished, though the bot did nothing.
    const Value done = Value::object({{"doneUser", model.opponentUserId()}});
    Context::dispatch(ServerEvent(ServerEvent::SERVER_COMMAND, {.command = "done", .params = done}));
    gallery.wait(1.2s);
    gallery.take("doneNotice-behind");
    model.resignGame("noCards");
    gallery.waitFor("LoserEnding");
    gallery.wait(1s);
    gallery.take("ending-lost");
    gallery.waitForPanel("DuelEndPanel");
    // One user left in the room means that the rival has gone, which the open end panel is to
    // show.
    Context::dispatch(ServerEvent(ServerEvent::USER_COUNT_CHANGE, {.roomVO = *model.roomVO(), .usersNo = 1}));
    gallery.take("duelEnd-rivalLeft");
    returnToLobby(gallery, "DuelEndPanel.returnButton");
}

void outlastARival(Gallery& gallery)
{
    // Overrides the 0 set in `tables`, so that the rival is sure to give up. Both settings stay,
    // which is why this match comes last there.
    TablePlayer::tuneBots("RESIGN_PROBABILITY", 1);
    TablePlayer::tuneBots("RESIGN_DELAY", Value::list({5, 5}));
    sitDown(gallery, "seaOfFire-duel");
    gallery.waitFor("GameScreen.txtOpponentResign");
    gallery.wait(0.8s);
    gallery.take("ending-resigned");
    returnToLobby(gallery, "DuelEndPanel.returnButton");
}

void obstacle(Gallery& gallery, const std::string& step, std::string_view returnButton)
{
    takeStep(gallery, step);
    skipStep(gallery);
    // Taken with the step out of the way and before resigning, while the match and its room are
    // still there.
    gallery.take("table-" + Context::gameModel().roomVO()->id);
    Context::gameModel().resignGame("");
    returnToLobby(gallery, returnButton);
}

} // namespace

void firstRun(Gallery& gallery)
{
    AutoPopController::AUTO_POP = Value::object();
    gallery.wait(1s);
    gallery.take("start");
    gallery.tap("StartScreen.guestButton");
    gallery.waitForPanel("LocalesPanel");
    gallery.take("locales");
    gallery.tap("LocalesPanel.okButton");
    gallery.waitUntil("the first duel", playing);
    // Plays the whole guided duel, with a picture of each tutorial step met on the way.
    playUntil(gallery, [] { return !playing(); });
    gallery.waitForPanel("DuelEndPanel");
    gallery.take("duelEnd-first");

    gallery.tap("DuelEndPanel.returnButton");
    // A level-up panel may come first. The condition taps it away whenever it is there, and ends
    // once a tutorial shows.
    gallery.waitUntil("the map's tutorial", [&] {
        if (std::ranges::count(gallery.panels(), "LevelUpPanel"))
            gallery.tap("LevelUpPanel.shareButton");
        return !tutorial().empty();
    });
    takeStep(gallery, "lobby_map");
    // Doing what each step asks brings on the next: the castle leads to the tourney step, and the
    // tourney button to the last, which is skipped.
    gallery.tap("greenCastle");
    takeStep(gallery, "lobby_tourney");
    gallery.tap("RoomSelector.tourneyButton");
    takeStep(gallery, "lobby_4vs4");
    skipStep(gallery);
    gallery.tap("TourneyTypePanel.closeButton");
    gallery.wait(FADE);
    gallery.wait(1s);
}

void tables(Gallery& gallery)
{
    // The steps that `helpers` and `obstacle` wait for do not come without them.
    TutorialsModel::TUTORIALS_ENABLED = true;
    // At one move an hour the rival as good as stands still, which lets the player win the first
    // duel by finishing.
    TablePlayer::paceBots(1h);
    TablePlayer::tuneBots("RESIGN_PROBABILITY", 0);
    // No rival takes up or turns down a rematch while the end of a duel is pictured.
    TablePlayer::tuneBots("EXIT_OR_REMATCH_DELAY", Value::list({60, 60}));

    prepareFor("greenCastle-duel", "tutor_1");
    queueUp(gallery, OpenPanelEvent::DUEL_START_PANEL, DuelStartPanelInput{"greenCastle", Context::userModel().user()},
            "panel_duelStart_status_starting");
    gallery.take("table-duel");
    helpers(gallery);
    tablePanels(gallery);
    winByDone(gallery);

    prepareFor("greyMines-tourney4", "greyMines_firstWebs");
    queueUp(gallery, OpenPanelEvent::TOURNEY_START_PANEL, TourneyStartPanelInput{"greyMines", "tourney4"},
            "panel_tourneyStart_status_starting");
    obstacle(gallery, "tutor_cobweb", "TourneyEndPanel.returnButton");
    // Each level is chosen for the obstacle whose tutorial it brings on: "sunTemple_firstSand",
    // for one, leads to "tutor_sand". A wrong pairing ends in a failed wait in `takeStep`.
    for (const auto& [room, level, step] : {std::tuple{"elvenWoods-bonus", "elvenWoods_firstLocks", "tutor_locked"},
                                            {"darkEye-bonus", "darkEye_firstWax", "tutor_waxed"},
                                            {"frozenMountain-bonus", "frozenMountain_firstIce", "tutor_frozen"},
                                            {"sunTemple-bonus", "sunTemple_firstSand", "tutor_sand"}}) {
        sitDown(gallery, room, level);
        obstacle(gallery, step, "BonusEndPanel.shareButton");
    }
    loseADuel(gallery);
    outlastARival(gallery);
}

} // namespace lunaveil::tours
