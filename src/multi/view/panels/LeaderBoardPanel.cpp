/*
 * Shows the ranking boards and the hall of fame on one set of widgets. The three radio groups hold
 * the whole selection, and a change in them calls `request`, which puts up the loading look and
 * asks the model. The answer ends in `showLeaderBoard`, `showHallOfFame` or `showFailure`, and
 * each of these calls `resetBoard` before it fills in its own parts. `_answer` guards the
 * callbacks, so that only the latest request may touch the panel.
 */
#include "multi/view/panels/LeaderBoardPanel.h"

#include "core/ui/Button.h"
#include "core/utils/LogUtil.h"
#include "multi/controller/Context.h"
#include "multi/model/LeaderBoardModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/components/LeaderBoardList.h"
#include "multi/view/components/YesterdayWinner.h"
#include "multi/view/panels/LocalesPanel.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

#include <fmt/format.h>
#include <numbers>

namespace lunaveil {

namespace {

// These are compared with the selected index of the tab group, so their order must match that of
// the buttons in `addTabs`.
enum Tab { dailyTab, allTimeTab, hallOfFameTab };

constexpr float MY_RANK_GAP = 11;
constexpr float MY_RANK_PADDING = 16;
constexpr float SHADE_ALPHA = 0.5f;
// Relative to where the arrow stands: it moves 7 to the left and back.
constexpr float ARROW_SWAY = -7;

} // namespace

// A reply that comes while the panel is closing must find no callback to run. The cached boards
// last only as long as the panel is open; switching tabs or filters does not clear them.
void LeaderBoardPanel::close(Callback onClose)
{
    _answer.clear();
    Context::leaderBoardModel().clearLeaderBoardCache();
    Panel::close(std::move(onClose));
}

void LeaderBoardPanel::dispose()
{
    // A panel may be disposed of without having been closed, and the guarded callbacks capture
    // `this`.
    _answer.clear();
    Panel::dispose();
}

void LeaderBoardPanel::createChildren()
{
    createCommonChildren("LeaderBoardPanel", lang("panel_leaderboard_title"),
                         {.decorations = {"leaderBoardDecoration"}});
    addNineSlice("LeaderBoardPanel.leaderBoardSupport", "panels/leaderBoardSupport");
    addTabs();
    addNineSlice("LeaderBoardPanel.topRanksHolder", "panels/leaderBoardHolder");
    addNineSlice("LeaderBoardPanel.myRankHolder", "panels/leaderBoardHolder");
    addFilters();
    addLists();
    addMarker();
    _yesterdayWinnerCoins =
        add("LeaderBoardPanel.yesterdayWinnerCoins", make<YesterdayWinner>(LeaderBoardModel::COINS_METRIC));
    _yesterdayWinnerWins =
        add("LeaderBoardPanel.yesterdayWinnerWins", make<YesterdayWinner>(LeaderBoardModel::WINS_METRIC));
    // Added last so that its shade lies over the whole board. `request` follows because it shows
    // this look and reads all three radio groups.
    addLoadingLook();
    request();
    announceContentReady();
}

void LeaderBoardPanel::addTabs()
{
    // Both states carry the same words. The inactive look takes its label style from the all-time
    // tab's layout and the active one from the daily tab's, whichever tab is being built.
    const auto addTab = [this](std::string_view key, std::string_view label) {
        return add(key, Button::createToggleButton(
                            texture("panels/leaderBoardTabInactive"), texture("panels/leaderBoardTab"), {}, lang(label),
                            LayoutManager::askStyle("LeaderBoardPanel.allTimeTab.label"), lang(label),
                            LayoutManager::askStyle("LeaderBoardPanel.dailyTab.label")));
    };
    const std::vector tabs{addTab("LeaderBoardPanel.dailyTab", "panel_leaderboard_daily"),
                           addTab("LeaderBoardPanel.allTimeTab", "panel_leaderboard_allTime"),
                           addTab("LeaderBoardPanel.hallOfFameTab", "panel_leaderboard_hallOfFame")};
    _tabsRadio.emplace(
        tabs, [this] { request(); }, dailyTab);
}

void LeaderBoardPanel::addFilters()
{
    const std::string home = Context::userModel().country();
    _filters = addChild(make<View>());
    // Wins must stay first: `metric` takes index 0 for wins and anything else for coins.
    const std::vector metrics{
        addFilter("LeaderBoardPanel.winsButton", true, lang("panel_leaderboard_wins"), texture("bars/winsSymbol")),
        addFilter("LeaderBoardPanel.coinsButton", false, lang("panel_leaderboard_coins"), texture("bars/coinsSymbol"))};
    // Likewise `country` takes index 0 for the whole world and the other for the player's own
    // country.
    const std::vector locations{addFilter("LeaderBoardPanel.globalButton", true, lang("panel_leaderboard_global"),
                                          texture("bars/globalSymbol")),
                                addFilter("LeaderBoardPanel.countryButton", false, LocalesPanel::getCountryName(home),
                                          UserModel::getFlagTexture(home))};
    // A few countries have names that no button could hold.
    if (const Ref<TextField>& name = locations.back()->labelField())
        name->setMayOverflow(true);
    _metricRadio.emplace(
        metrics, [this] { request(); }, 0);
    _locationRadio.emplace(
        locations, [this] { request(); }, 0);
}

Ref<Button> LeaderBoardPanel::addFilter(const std::string& key, bool left, std::string_view label, Ref<Texture> icon)
{
    // The filters are children of `_filters`, so the hall of fame can hide them all with one call.
    const Ref<Button> filter =
        left ? _filters->addToggle(key, "panels/leftFilterButton", "panels/leftFilterButtonActive", label)
             : _filters->addToggle(key, "panels/rightFilterButton", "panels/rightFilterButtonActive", label);
    // The icon has its own rectangle in the layout, under the button's key:
    // "LeaderBoardPanel.winsButton.icon" for the wins filter.
    AlignUtil::fit(LayoutManager::askRectangle(key + ".icon"),
                   filter->container()->addChild(make<Image>(std::move(icon))));
    return filter;
}

void LeaderBoardPanel::addLists()
{
    _txtTopRanks = addText("LeaderBoardPanel.txtTopRanks", lang("panel_leaderboard_topRanks"));
    _txtMyRank = addText("LeaderBoardPanel.txtMyRank", lang("panel_leaderboard_myRank"));
    // The text and the symbol share a view so that they appear and vanish together.
    _noRank = addChild(make<View>());
    _noRank->addText("LeaderBoardPanel.txtNoRank", lang("panel_leaderboard_noRank"));
    _noRank->addImage("LeaderBoardPanel.noRankSymbol", "panels/noRankSymbol");
    _noRank->setVisible(false);
    _txtNotice = addText("LeaderBoardPanel.txtNotice");
    _txtWinsNotice = addText("LeaderBoardPanel.txtWinsNotice");
    _txtCounts = addText("LeaderBoardPanel.txtCounts");
    _topRanksList = add("LeaderBoardPanel.topRanksList", make<LeaderBoardList>());
    _myRankList = add("LeaderBoardPanel.myRankList", make<LeaderBoardList>());
}

void LeaderBoardPanel::addMarker()
{
    _marker = addImage("LeaderBoardPanel.marker", "panels/leaderBoardMarker");
    _markerArrow = addImage("LeaderBoardPanel.markerArrow", "playerArrow");
    // The mirroring below works around the pivot; centred, it flips the arrow in place instead of
    // throwing it to the other side.
    AlignUtil::pivotCenter(_markerArrow, false);
    _markerArrow->setScaleX(-1);
    AlignUtil::middle(_marker, _markerArrow);
    for (const Ref<Image>& part : {_marker, _markerArrow}) {
        // Both lie over the player's rows and must not catch touches meant for what is beneath
        // them.
        part->setTouchable(false);
        part->setVisible(false);
    }
}

void LeaderBoardPanel::addLoadingLook()
{
    const Rect board = LayoutManager::askRectangle("LeaderBoardPanel.leaderBoardSupport");
    _loadingLook = addChild(make<View>());
    const auto shade = _loadingLook->addChild(make<Quad>(board.width, board.height, 0));
    shade->setPosition(board.topLeft());
    shade->setAlpha(SHADE_ALPHA);
    _loadingIndicator = _loadingLook->addImage("LeaderBoardPanel.loadingIndicator", "panels/leaderBoardLoading");
    // The indicator spins around its pivot, so that has to be its middle.
    AlignUtil::pivotCenter(_loadingIndicator, false);
    _loadingLook->addImage("LeaderBoardPanel.loadingCrown", "panels/crown");
}

std::string_view LeaderBoardPanel::metric() const
{
    return _metricRadio->selectedIndex() == 0 ? LeaderBoardModel::WINS_METRIC : LeaderBoardModel::COINS_METRIC;
}

std::string_view LeaderBoardPanel::period() const
{
    // The hall of fame tab also falls under all time here, but `request` does not ask for a period
    // on that tab.
    return _tabsRadio->selectedIndex() == dailyTab ? LeaderBoardModel::DAILY_PERIOD : LeaderBoardModel::ALL_TIME_PERIOD;
}

std::string LeaderBoardPanel::country() const
{
    return _locationRadio->selectedIndex() == 0 ? std::string(LeaderBoardModel::GLOBAL_LOCATION)
                                                : Context::userModel().country();
}

bool LeaderBoardPanel::onHallOfFameTab() const
{
    return _tabsRadio->selectedIndex() == hallOfFameTab;
}

void LeaderBoardPanel::request()
{
    setLoading(true);
    // This drops the callbacks of the previous request and has to come before the new ones are
    // guarded. If the player taps all-time and then hall of fame, a late all-time reply can no
    // longer overwrite the board.
    _answer.clear();
    LeaderBoardModel& boards = Context::leaderBoardModel();
    const Callback onError = _answer.guard([this] { showFailure(); });
    if (onHallOfFameTab())
        boards.getHallOfFame(_answer.guard([this](const HallOfFameVO& answer) { showHallOfFame(answer); }), onError);
    else
        boards.getLeaderBoard(metric(), period(), country(),
                              _answer.guard([this](const LeaderBoardVO&) { showLeaderBoard(); }), onError);
}

void LeaderBoardPanel::setLoading(bool loading)
{
    _loadingLook->setVisible(loading);
    // The old turn has to stop before the rotation is reset, or it would go on turning the
    // indicator. One turn is 2π radians and takes a second.
    _indicatorTurn.kill();
    _loadingIndicator->setRotation(0);
    if (loading)
        _indicatorTurn = tween(_loadingIndicator, 1s).rotation(2 * std::numbers::pi_v<float>).linear().forever();
}

void LeaderBoardPanel::showLeaderBoard()
{
    const LeaderBoardModel& boards = Context::leaderBoardModel();
    // The reset comes first because it clears the notices and hides the marker and the no-rank
    // view, which the lines below may bring back.
    resetBoard();
    _topRanksList->show(boards.getLeaderBoardProvider(metric(), period(), country()));
    _myRankList->show(boards.getMyRankProvider(metric(), period(), country()), MY_RANK_GAP, MY_RANK_PADDING);
    // An empty list of own ranks means that the player has no place on this board.
    _noRank->setVisible(_myRankList->lines().empty());
    if (_topRanksList->lines().empty())
        _txtNotice->setText(lang("panel_leaderboard_empty"));
    markOwnRow();
}

void LeaderBoardPanel::showHallOfFame(const HallOfFameVO& hallOfFame)
{
    const LeaderBoardModel& boards = Context::leaderBoardModel();
    resetBoard();
    _yesterdayWinnerCoins->setData(hallOfFame.lastWinCoins);
    _yesterdayWinnerWins->setData(hallOfFame.lastWinWins);
    // Needs both winners' data in place, as it works on the two together.
    RankedPlayer::matchNames({_yesterdayWinnerCoins, _yesterdayWinnerWins});
    // The two lists change roles here: the one for top ranks holds the coins column and the one
    // for the player's rank holds the wins.
    _topRanksList->show(boards.getHallOfFameProvider(LeaderBoardModel::COINS_METRIC));
    _myRankList->show(boards.getHallOfFameProvider(LeaderBoardModel::WINS_METRIC));
    if (_topRanksList->lines().empty())
        _txtNotice->setText(lang("panel_leaderboard_empty"));
    if (_myRankList->lines().empty())
        _txtWinsNotice->setText(lang("panel_leaderboard_empty"));
}

void LeaderBoardPanel::showFailure()
{
    LogUtil::log("#LeaderBoardPanel.onError");
    resetBoard();
    // Empty lists clear away the rows of the board shown before, which would otherwise pass for
    // the answer to this request.
    _topRanksList->show({});
    _myRankList->show({});
    // Neither column may claim that nobody is there: the server did not say.
    _txtNotice->setText(lang("alert_serverError_offline"));
    _txtWinsNotice->setText(lang("alert_serverError_offline"));
}

// Ends the loading and returns the shared widgets to a neutral state for the current tab. Whatever
// only some boards show is hidden here, so each caller just adds what it needs.
void LeaderBoardPanel::resetBoard()
{
    const bool fame = onHallOfFameTab();
    setLoading(false);
    _txtTopRanks->setText(lang(fame ? "panel_leaderboard_hallOfFame_coins" : "panel_leaderboard_topRanks"));
    _txtMyRank->setText(lang(fame ? "panel_leaderboard_hallOfFame_wins" : "panel_leaderboard_myRank"));
    _txtNotice->setText({});
    _txtWinsNotice->setText({});
    // The text depends on both choices, so its key is put together from the period and the metric;
    // the hall of fame has a single text.
    _txtCounts->setText(lang(fame ? std::string("panel_leaderboard_counts_hallOfFame")
                                  : fmt::format("panel_leaderboard_counts_{}_{}", period(), metric())));
    _filters->setVisible(!fame);
    _yesterdayWinnerCoins->setVisible(false);
    _yesterdayWinnerWins->setVisible(false);
    _noRank->setVisible(false);
    _marker->setVisible(false);
    _markerArrow->setVisible(false);
}

void LeaderBoardPanel::markOwnRow()
{
    const auto& lines = _myRankList->lines();
    const auto own = std::ranges::find_if(lines, &LeaderBoardLine::marker);
    if (own == lines.end())
        return;
    const int index = static_cast<int>(own - lines.begin());
    // The layout lists one height per row: if the player's line is the second, index 1 picks the
    // second entry.
    _marker->setY(LayoutManager::require("LeaderBoardPanel.marker.position")[index].toFloat());
    _marker->setVisible(true);
    // The arrow is aligned to the marker, so the marker has to be in its new place first.
    AlignUtil::middle(_marker, _markerArrow);
    _markerArrow->setVisible(true);
    // The sway runs for good once started and is relative, so a second one on a later board would
    // add to the first.
    if (!_arrowSway)
        _arrowSway = tween(_markerArrow, 0.5s).xBy(ARROW_SWAY).forever().yoyo();
}

} // namespace lunaveil
