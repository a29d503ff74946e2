/*
 * Plays the lobby's panels by touch and key: settings, languages, signing in and out, levels,
 * ratings, friends and the leaderboard. The helpers build on one another: startSignedIn wins a
 * duel as a guest, goes back to the start screen and signs in, so its tests begin with an account
 * that has a win in the server's books. Panels slide and requests take time, so most steps wait
 * before the next touch. Results are read from what is shown, from the game's state and from the
 * Context.
 */
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/service/ServiceCaller.h"
#include "driver/monkey/TouchTargets.h"
#include "journeys/LobbyJourney.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/SoundsMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ILobbyScreen.h"
#include "multi/events/LobbyEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/vos/Config.h"
#include "multi/view/panels/InviteFriendsPanel.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Window.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// It differs from Touch::MOUSE, so the stage takes it for a separate finger.
constexpr int SECOND_FINGER = Touch::MOUSE + 2;

class LobbyPanels : public LobbyJourney {
protected:
    // Opens a panel without its button. The first name picks the panel in the event, and the
    // second is the class name that the wait looks for.
    void open(std::string_view name, std::string_view className, InitObj input = {})
    {
        Context::dispatch(OpenPanelEvent(name, {.initObj = std::move(input)}));
        waitForPanel(className);
    }

    // The drawer must be closed before this is called, because the toggle would shut an open one
    // and the button would be out of reach.
    void chooseSetting(std::string_view button)
    {
        tap("SettingsBar.toggle");
        wait(400ms);
        tap(button);
        wait(400ms);
    }

    void signIn(const std::string& name, const std::string& passphrase)
    {
        waitForPanel("SignInPanel");
        tap("SignInPanel.name.input");
        // After a refusal the dialog still holds the name typed before, so the field is emptied
        // first.
        driver().key("ctrl+backspace");
        driver().type(name);
        driver().key("tab");
        driver().type(passphrase);
        driver().key("enter");
    }

    void waitForNoPanel()
    {
        waitUntil("the panels to close", [&] { return panels().empty(); });
        // The list of panels can be empty before the last one has left the screen, hence the extra
        // wait.
        wait(400ms);
    }

    /// In the server's books only, which ends the first run there.
    void winADuel()
    {
        const std::string me = Context::userModel().userId();
        Context::callsMap().startGame("greenCastle-duel", false);
        Context::callsMap().endDuelGame("greenCastle-duel", me, {}, {{me, 1}});
        // The start and the end of the duel are queued until this sends them. Nothing here waits
        // for the answer, so the second that follows gives the server time to book them.
        Context::serviceCaller().executePostCalls();
        wait(1s);
    }

    // The order matters: the duel is won while the player is still a guest, so that signing in has
    // a win to carry over. Whatever panels the lobby then opens are closed, and a test begins with
    // none.
    void startSignedIn()
    {
        startInLobby();
        winADuel();
        chooseSetting("SettingsPanel.backButton");
        tap("StartScreen.facebookButton");
        signIn("Wren", "short and sweet");
        waitForScreen("lobbyScreen");
        wait(1s);
        Context::popUpManager().closeAllPanels();
        waitForNoPanel();
    }

    // Reads the purse afresh at each call, so it can serve as a condition to wait for.
    int32_t coins() { return state()["user"]["coins"].toInt(); }
};

TEST_F(LobbyPanels, TheDrawerSwitchesTheSoundAndLeadsBackToTheStart)
{
    options.device = DeviceKind::android;
    startInLobby();
    chooseSetting("SettingsPanel.soundButton");
    EXPECT_FALSE(Context::soundsMap().soundsActive());
    // The choice has closed the drawer by itself, which is why the toggle opens it again below.
    EXPECT_FALSE(shows("SettingsPanel.soundButton"));

    tap("SettingsBar.toggle");
    wait(400ms);
    shot("settings");
    // The two buttons show their states apart: the sound is off and the music still on.
    EXPECT_TRUE(shows("panels/soundOffButton"));
    EXPECT_TRUE(shows("panels/musicOnButton"));
    EXPECT_FALSE(shows("SettingsPanel.exitButton"));
    // The embedded server has no host to name a privacy page; where a server names one, the drawer links to it.
    EXPECT_FALSE(shows("SettingsPanel.txtPrivacyPolicy"));
    SetupMap::PRIVACY_ADDRESS = "https://cards.example.org/privacy";
    // Shuts the drawer, since chooseSetting expects it closed; opened anew, it shows the link.
    tap("SettingsBar.toggle");
    wait(400ms);
    chooseSetting("SettingsPanel.txtPrivacyPolicy");
    EXPECT_THAT(game().device().openedAddresses(), ElementsAre(SetupMap::PRIVACY_ADDRESS));
    // The address is static and would carry over into later tests.
    SetupMap::PRIVACY_ADDRESS.clear();
    // The link leaves the drawer open, so this button is tapped without the toggle.
    tap("SettingsPanel.backButton");
    waitForScreen("startScreen");
}

TEST_F(LobbyPanels, ALanguageAndACountryAreChosenAndKept)
{
    startInLobby();
    chooseSetting("SettingsPanel.localeButton");
    shot("locales");
    tap("LocalesPanel.languageButton");
    shot("languages");
    tap("Deutsch");
    tap("LocalesPanel.countryButton");
    shot("countries");
    tap("Uruguay");
    tap("LocalesPanel.okButton");
    wait(2s);
    EXPECT_THAT(panels(), IsEmpty());
    // By now lang gives the German text, which must be on the screen while the English one is
    // gone.
    EXPECT_TRUE(shows(View::lang("button_dailyBonus")));
    EXPECT_FALSE(shows("Daily gift"));

    // Starting again over the same data folder shows what was kept and not just what was set.
    start();
    EXPECT_EQ(state()["user"]["locale"], "de");
    EXPECT_EQ(state()["user"]["country"], "uy");
    EXPECT_TRUE(shows("Anmelden"));

    // In German, Hungary comes just before Uruguay.
    open(OpenPanelEvent::LOCALES_PANEL, "LocalesPanel");
    tap("LocalesPanel.countryButton");
    // The row next to the one already chosen is taken, so a choice that is off by one shows at
    // once as a wrong code.
    tap("Ungarn");
    tap("LocalesPanel.okButton");
    EXPECT_EQ(state()["user"]["country"], "hu");
}

// The monkey touches what shows the hand cursor. An open list covers the panel, and the monkey would wait for good
// if its rows showed none.
TEST_F(LobbyPanels, AnOpenListOffersItsRowsToTheTouch)
{
    startInLobby();
    chooseSetting("SettingsPanel.localeButton");
    Stage& stage = game().window().stage();
    // The place is taken while the button is uncovered; the same point later tells whether the
    // list lies over it.
    const Point ok = waitFor("LocalesPanel.okButton").bounds.center();
    tap("LocalesPanel.languageButton");
    ASSERT_THAT(TouchTargets::nameAt(stage, ok), Not(HasSubstr("okButton")));

    // The fixed seed makes each run pick the same target.
    Chance chance(1);
    const auto target = TouchTargets(stage).anyOne(chance);
    ASSERT_TRUE(target) << "Nothing to touch";
    // Choosing a row closes the list, which brings the button back under the point.
    driver().tap(target->point);
    wait(500ms);
    EXPECT_THAT(TouchTargets::nameAt(stage, ok), HasSubstr("okButton")) << "The list is still open";
}

TEST_F(LobbyPanels, AGuestSignsInKeepsTheirPurseAndSignsOut)
{
    startInLobby();
    const int32_t asGuest = coins();
    open(OpenPanelEvent::WELCOME_PANEL, "WelcomePanel");
    shot("welcome");
    tap("WelcomePanel.facebookButton");
    // Five characters are too few for the eight that the refusal asks for.
    signIn("Wren", "short");
    waitUntil("the refusal", [&] { return !textOf("SignInPanel.txtError").empty(); });
    shot("signIn");
    EXPECT_THAT(textOf("SignInPanel.txtError"), HasSubstr("8 characters"));
    // The passphrase must not stand readable on the screen.
    EXPECT_FALSE(shows("short"));

    // The field keeps its text and the focus after the refusal, so this adds to it: "short"
    // becomes "short and sweet".
    driver().type(" and sweet");
    tap("SignInPanel.signInButton");
    waitUntil("the sign-in", [] { return Context::isFBConnected(); });
    // The guest's coins come along and the bonus is added to them. This can arrive after the
    // connection, so it has a wait of its own.
    waitUntil("the bonus", [&] { return coins() == asGuest + Context::config().MERGE_GUEST_BONUS; });
    waitUntil("the cover to go", [&] { return !shows("FBConnectingPanel"); });
    EXPECT_EQ(state()["user"]["username"], "Wren");
}

TEST_F(LobbyPanels, SigningOutLeavesAGuestOfItsOwnAndOnlyThePassphraseLeadsBack)
{
    startSignedIn();
    const std::string userId = state()["user"]["userId"].text();
    const int32_t purse = coins();

    // The first choice leads to the start screen, and the second opens the drawer there to sign
    // out.
    chooseSetting("SettingsPanel.backButton");
    chooseSetting("SettingsPanel.logOutButton");
    EXPECT_FALSE(Context::isFBConnected());
    // Signing out does not give a new guest at once, and until there is one the comparisons below
    // would mean little.
    waitUntil("the guest's account", [] { return Context::isRegisteredGuest(); });
    wait(1s);
    // The new guest has seen no introductions either, and they would stand in the way of the
    // lobby.
    fixtures::skipIntroductions();
    tap("StartScreen.guestButton");
    waitForScreen("lobbyScreen");
    const Value guest = state()["user"];
    EXPECT_NE(guest["userId"], userId);
    EXPECT_NE(guest["username"], "Wren");
    EXPECT_NE(coins(), purse);
    // The device gives up the account's secret as well, so the passphrase is the one way back.
    EXPECT_FALSE(Device::current().secrets().holds(userId));

    chooseSetting("SettingsPanel.backButton");
    tap("StartScreen.facebookButton");
    signIn("Wren", "not the passphrase");
    waitUntil("the refusal", [&] { return !textOf("SignInPanel.txtError").empty(); });
    wait(5s);
    signIn("Wren", "short and sweet");
    waitUntil("the sign-in", [&] { return Context::isFBConnected() && !shows("FBConnectingPanel"); });
    // The id must be the old one, since a fresh account under the same name would pass the wait
    // above.
    EXPECT_EQ(state()["user"]["userId"], userId);
    // The new guest joins the account, which keeps all it had.
    EXPECT_GE(coins(), purse);
}

TEST_F(LobbyPanels, ACancelledSignInLeavesTheGuestAsTheyWere)
{
    start();
    const Value guest = state()["user"];
    tap("StartScreen.facebookButton");
    waitForPanel("SignInPanel");
    tap("SignInPanel.closeButton");
    waitFor("ConnectingPanel.okButton");
    wait(400ms);
    shot("notSignedIn");
    tap("ConnectingPanel.okButton");
    waitForNoPanel();
    EXPECT_EQ(state()["user"]["userId"], guest["userId"]);
    EXPECT_TRUE(shows("StartScreen.guestButton"));

    // So is one that something else clears away, as a friend's challenge does.
    tap("StartScreen.facebookButton");
    waitForPanel("SignInPanel");
    Context::popUpManager().closeAllPanels();
    waitForNoPanel();
    // A third attempt must get its dialog, which shows that the one cleared away left nothing
    // behind to block it.
    tap("StartScreen.facebookButton");
    waitForPanel("SignInPanel");
}

// A second cover over the first one's dialog held the player for good.
TEST_F(LobbyPanels, TwoSignInButtonsPressedAtOnceStartOneSignIn)
{
    startInLobby();
    const Point first = waitFor("FriendsBar.facebookButton").bounds.center();
    const Point second = waitFor("LobbyScreen.fbEarnButton").bounds.center();
    Stage& stage = game().window().stage();
    // The second finger goes down before the first lifts, so both buttons are pressed when the
    // first tap completes. It is sent straight to the stage because it needs an id of its own.
    driver().down(first);
    stage.touch(SECOND_FINGER, TouchPhase::began, second);
    driver().up(first);
    stage.touch(SECOND_FINGER, TouchPhase::ended, second);
    waitForPanel("SignInPanel");
    wait(1s);
    // The list is exact, so a second cover or a second dialog would fail here.
    EXPECT_THAT(panels(), ElementsAre("FBConnectingPanel", "SignInPanel"));

    signIn("Wren", "short and sweet");
    waitUntil("the sign-in", [&] { return Context::isFBConnected(); });
    waitUntil("the cover to go", [&] { return !shows("FBConnectingPanel"); });
    EXPECT_THAT(panels(), testing::Not(testing::Contains("SignInPanel")));
}

TEST_F(LobbyPanels, SeveralLevelsAtOnceShowTheLastLevelAndTheLastSaloon)
{
    start();
    const ExperienceLevel fifth = UserModel::EXPERIENCE_LEVELS.at(5);
    // Points and level change together and before the lobby opens, so the player arrives having
    // skipped the levels between.
    setAccount(Value::object({{"xpPoints", fifth.xp}, {"xpLevel", 5}}));
    enterLobby();
    waitForPanel("LevelUpPanel");
    shot("levelUp");
    EXPECT_EQ(textOf("LevelUpPanel.txtLevel"), "5");
    // The rewards shown are those of level 5 alone and no sum over the levels passed.
    EXPECT_EQ(textOf("LevelUpPanel.txtCoins"), std::to_string(fifth.coins));
    EXPECT_EQ(textOf("LevelUpPanel.txtCash"), std::to_string(fifth.cash));
    tap("LevelUpPanel.shareButton");

    waitForPanel("SaloonUnlockedPanel");
    shot("saloonUnlocked");
    EXPECT_EQ(waitFor("SaloonUnlockedPanel.card").texture, "elvenWoodsCard");
    EXPECT_THAT(textOf("SaloonUnlockedPanel.txtFooter"), HasSubstr("Elven Woods"));
    tap("SaloonUnlockedPanel.shareButton");
    // One panel for each saloon passed would leave another open here, and the wait would fail.
    waitForNoPanel();
}

TEST_F(LobbyPanels, ARatingPaysOnceAndDecliningPaysNothing)
{
    options.device = DeviceKind::android;
    startInLobby();
    const int32_t before = coins();
    const int32_t bonus = Context::config().RATE_PANEL_BONUS;
    // Each sum is what has been paid so far, not what that visit pays: closing leaves the purse as
    // it was, the first rating adds the bonus, and the second adds nothing more.
    for (const auto& [button, paid] :
         {std::pair{"RatePanel.closeButton", 0}, {"RatePanel.rateButton", bonus}, {"RatePanel.rateButton", bonus}}) {
        open(OpenPanelEvent::RATE_PANEL, "RatePanel");
        shot("rate");
        tap(button);
        waitForNoPanel();
        EXPECT_EQ(coins(), before + paid) << button;
    }
}

TEST_F(LobbyPanels, PromotedGamesAreSteppedThroughAndOpened)
{
    startInLobby();
    fixtures::promoteGames({"more_games"});
    open(OpenPanelEvent::CROSS_PROMOTION_PANEL, "CrossPromotionPanel", CrossPromotionPanelInput{"more_games"});
    // Looked up at each call, because the arrows change the texture.
    const auto picture = [&] { return waitFor("CrossPromotionPanel.picture").texture; };
    const auto first = picture();
    shot("promotion");
    tap("CrossPromotionPanel.rightArrow");
    EXPECT_NE(picture(), first);
    tap("CrossPromotionPanel.leftArrow");
    EXPECT_EQ(picture(), first);
    tap("CrossPromotionPanel.pictureFrame");
    waitForNoPanel();
}

TEST_F(LobbyPanels, FriendsAreSearchedByTheStartOfTheirNamesAndTicked)
{
    startInLobby();
    // Two names start with "ann" in some case, and Hanna has it only inside. With the 77 others
    // there are 80 friends, enough rows for the list to scroll.
    std::vector<std::string> names{"anna", "Annika", "Hanna"};
    for (int i = 0; i < 77; ++i)
        names.push_back(fmt::format("Player {:02}", i));
    Context::friendsModel().loadInvitableFriends(fixtures::friendsNamed(names));
    // Nobody is ticked to begin with, so a tick seen after the drag can only come from the drag.
    FriendsModel::SELECT_ALL_FRIENDS_MODE = FriendsModel::SELECT_ALL_UNCHECKED;
    open(OpenPanelEvent::INVITE_FRIENDS_PANEL, "InviteFriendsPanel");

    // A drag scrolls, and ticks nothing.
    const Point grid = waitFor("InviteFriendsPanel.scrollContainer").bounds.center() + Point{-100, 0};
    driver().down(grid);
    // Six moves of 30 points, 180 in all, are spread over time as a finger's would be.
    for (int step = 1; step <= 6; ++step) {
        driver().move(grid - Point{0, 30.f * step});
        wait(30ms);
    }
    driver().up(grid - Point{0, 180});
    // The list may still glide after the finger lifts, and the search needs it at rest.
    wait(2s);
    shot("inviteFriends");
    EXPECT_FALSE(shows("panels/checkedBox"));
    // With nobody ticked the button does nothing, and the panel stays.
    tap("InviteFriendsPanel.inviteButton");
    EXPECT_THAT(panels(), ElementsAre("InviteFriendsPanel"));

    tap("InviteFriendsPanel.txtSearch");
    driver().type("ANN");
    wait(100ms);
    EXPECT_THAT(textsOf("InviteFriendItem.txtName"), ElementsAre("Annika", "anna"));
    tap("Annika");
    // The box for all follows the rows that the search found: with one of two ticked it is
    // unchecked, with both it is checked, although the other 78 friends are not ticked.
    EXPECT_TRUE(shows("panels/selectAllButtonUnchecked"));
    tap("anna");
    shot("inviteSearch");
    EXPECT_TRUE(shows("panels/selectAllButtonChecked"));
    tap("InviteFriendsPanel.inviteButton");
    waitForNoPanel();
}

TEST_F(LobbyPanels, ATapOnAFriendChallengesThem)
{
    startInLobby();
    Context::friendsModel().loadGameFriends(fixtures::friendsNamed({"Orrin", "Maximiliane Wunderli", "Wren"}));
    Scope scope;
    std::string challenged;
    Context::dispatcher().on<LobbyEvent>(scope, LobbyEvent::CHALLENGE_FRIEND,
                                         [&](const LobbyEvent& event) { challenged = event.friendId; });
    // In this mode a tap on a row is the whole choice, so there is no button to confirm it.
    open(OpenPanelEvent::INVITE_FRIENDS_PANEL, "InviteFriendsPanel",
         InviteFriendsPanelInput{InviteFriendsPanel::CHALLENGE_FRIENDS_MODE});
    shot("challengeFriends");
    EXPECT_FALSE(shows("InviteFriendsPanel.inviteButton"));
    tap("Orrin");
    // The fixture makes an id by putting "id" before the name: Orrin becomes idOrrin.
    EXPECT_EQ(challenged, "idOrrin");
    EXPECT_THAT(panels(), testing::Not(testing::Contains("InviteFriendsPanel")));
}

TEST_F(LobbyPanels, TheOpenSettingsDrawerHalfCoversNoFeatureButton)
{
    options.size = {1280, 720};
    startSignedIn();
    fixtures::promoteGames({"more_games"});
    // The games are promoted after the lobby was built, so it must update its buttons before this
    // one appears.
    Context::app().lobbyScreen()->updateButtons();
    waitFor("LobbyScreen.moreGamesButton");
    wait(2s);
    tap("SettingsBar.toggle");
    wait(500ms);
    shot("settingsSignedIn");
    // The rankings stand clear above the drawer, and the promoted games, which it would cover, step aside.
    EXPECT_FALSE(shows("LobbyScreen.moreGamesButton"));
    // One picture of the tree is taken while the drawer is open, and all its nodes are held
    // against each plate, so even a partial overlap is found.
    const std::vector<TreeNode> shown = driver().tree();
    for (const char* feature : {"LobbyScreen.dailyBonusButton", "LobbyScreen.leaderBoardButton"}) {
        const Rect plate = waitFor(feature).bounds;
        for (const TreeNode& node : shown) {
            if (node.name.starts_with("SettingsPanel.")) {
                EXPECT_FALSE(node.bounds.intersects(plate)) << node.name << " covers " << feature;
            }
        }
    }
    // Closing the drawer must bring the promoted games back, and within a second.
    tap("SettingsBar.toggle");
    waitFor("LobbyScreen.moreGamesButton", 1s);
}

TEST_F(LobbyPanels, TheLeaderboardMarksThePlayerAndSurvivesAFailedRequest)
{
    startSignedIn();
    // This is the second win after the one in startSignedIn. At 100 coins each, the boards below
    // must show 2 wins and 200 coins.
    winADuel();
    // Like the boards, an empty list of friends says why it is empty.
    tap("FriendsBar.arrow");
    wait(600ms);
    shot("friendsAlone");
    EXPECT_THAT(textOf("FriendsBar.txtEmpty"), HasSubstr("Everyone who signs in"));
    tap("FriendsBar.arrow");
    wait(600ms);
    tap("LobbyScreen.leaderBoardButton");
    waitForPanel("LeaderBoardPanel");
    const TreeNode marker = waitFor("LeaderBoardPanel.marker");
    shot("leaderBoard");
    // The marker must lie behind the player's own row, so it has to contain the middle of the
    // name.
    EXPECT_TRUE(marker.bounds.contains(waitFor("LeaderBoardItem.txtName").bounds.center()));
    // The duel won as a guest before signing in counts today too, as it does for all time.
    EXPECT_THAT(textsOf("LeaderBoardItem.txtWinsCoins"), ElementsAre("2", "2"));
    EXPECT_THAT(textOf("LeaderBoardPanel.txtCounts"), HasSubstr("since 00:00 UTC"));
    tap("LeaderBoardPanel.coinsButton");
    EXPECT_THAT(textsOf("LeaderBoardItem.txtWinsCoins"), ElementsAre("200", "200"));
    tap("LeaderBoardPanel.winsButton");

    const std::string empty = "Nobody is listed here yet.";
    tap("LeaderBoardPanel.hallOfFameTab");
    // The buttons for wins and coins belong to the other boards, so their absence tells that this
    // tab has taken over.
    waitUntil("the hall of fame", [&] { return !shows("LeaderBoardPanel.winsButton"); });
    shot("hallOfFame");
    // Nobody won yesterday either, and both cards say so.
    EXPECT_FALSE(shows("YesterdayWinner.txtName"));
    EXPECT_THAT(textsOf("YesterdayWinner.txtNobody"), ElementsAre(empty, empty));
    EXPECT_THAT(textsOf("YesterdayWinner.noWinner"), testing::SizeIs(2)) << "An empty frame stands for the photo";
    EXPECT_FALSE(shows("LeaderBoardPanel.marker"));
    for (const char* notice : {"LeaderBoardPanel.txtNotice", "LeaderBoardPanel.txtWinsNotice"})
        EXPECT_EQ(textOf(notice), empty) << notice;

    // The network goes before the board of all time is first asked for, so there is no earlier
    // answer to show in its place.
    driver().setNetwork(false);
    wait(1s);
    // Closing a panel changes the manager's list, so the loop runs over a copy. Any panel that the
    // lost network brought up would otherwise catch the next tap.
    for (const Ref<Panel>& panel : std::vector(Context::popUpManager().panels()))
        if (panel->className() != "LeaderBoardPanel")
            panel->close();
    wait(1s);
    tap("LeaderBoardPanel.allTimeTab");
    waitUntil("the failure", [&] { return !shows("LeaderBoardPanel.loadingCrown"); });
    // Neither column claims that nobody is there, nor that the player has no place.
    for (const char* notice : {"LeaderBoardPanel.txtNotice", "LeaderBoardPanel.txtWinsNotice"})
        EXPECT_THAT(textOf(notice), HasSubstr("out of reach")) << notice;
    EXPECT_FALSE(shows("LeaderBoardPanel.txtNoRank"));
    // Today's board was loaded before the network went, and one failed request must not take it
    // away.
    tap("LeaderBoardPanel.dailyTab");
    EXPECT_TRUE(shows("LeaderBoardPanel.marker"));

    driver().setNetwork(true);
    wait(3s);
    // The failure must not stick to the tab: choosing it again asks once more and fills the board.
    tap("LeaderBoardPanel.allTimeTab");
    waitUntil("the board", [&] { return !shows("LeaderBoardPanel.loadingCrown"); });
    EXPECT_THAT(textsOf("LeaderBoardItem.txtWinsCoins"), ElementsAre("2", "2"));
}

TEST_F(LobbyPanels, YesterdaysWinnersShareOneSizeOfName)
{
    startInLobby();
    // Its winners by coins and by wins have a long name and a short one.
    fixtures::fillLeaderBoards();
    open(OpenPanelEvent::LEADERBOARD_PANEL, "LeaderBoardPanel");
    tap("LeaderBoardPanel.hallOfFameTab");
    waitUntil("the hall of fame", [&] { return !shows("LeaderBoardPanel.winsButton"); });
    shot("yesterdaysWinners");
    EXPECT_FALSE(shows("YesterdayWinner.noWinner"));
    // Finds the card in whichever panel holds it and throws if none does. A card without a name
    // field gives null, which the assertion below catches.
    const auto nameOf = [&](const std::string& card) {
        for (const Ref<Panel>& panel : Context::popUpManager().panels()) {
            if (const auto winner = std::dynamic_pointer_cast<Sprite>(panel->getChildByName(card)))
                return std::dynamic_pointer_cast<TextField>(winner->getChildByName("YesterdayWinner.txtName"));
        }
        throw std::runtime_error("no card " + card);
    };
    const Ref<TextField> longName = nameOf("LeaderBoardPanel.yesterdayWinnerCoins");
    const Ref<TextField> shortName = nameOf("LeaderBoardPanel.yesterdayWinnerWins");
    ASSERT_TRUE(longName && shortName);
    ASSERT_EQ(longName->text(), "Wolfgang Amadeus III");
    // The long name has to shrink below its style's size to fit. The short one would fit at full
    // size, so finding both equal shows that the size is shared and not fitted to each name alone.
    EXPECT_LT(longName->fittedFontSize(), LayoutManager::askStyle("YesterdayWinner.txtName").size);
    EXPECT_EQ(shortName->fittedFontSize(), longName->fittedFontSize());
    EXPECT_FALSE(longName->isClipped());
}

} // namespace
} // namespace lunaveil
