#pragma once

#include "core/ui/Panel.h"
#include "core/ui/RadioGroup.h"

namespace lunaveil {

class LeaderBoardList;
class YesterdayWinner;
struct HallOfFameVO;

/// The rankings of today and of all time, by wins or coins, in the world or the player's country; and the hall of fame.
class LeaderBoardPanel : public Panel {
public:
    /// Forgets the boards, so that the next opening shows fresh ones.
    void close(Callback onClose = {}) override;
    void dispose() override;

private:
    void createChildren() override;
    void addTabs();
    void addFilters();
    Ref<Button> addFilter(const std::string& key, bool left, std::string_view label, Ref<Texture> icon);
    void addLists();
    void addMarker();
    void addLoadingLook();

    bool onHallOfFameTab() const;
    std::string_view metric() const;
    std::string_view period() const;
    std::string country() const;

    void request();
    void setLoading(bool loading);
    void showLeaderBoard();
    void showHallOfFame(const HallOfFameVO& hallOfFame);
    void showFailure();
    /// Ends the loading look and leaves only what the chosen tab always shows.
    void resetBoard();
    void markOwnRow();

    std::optional<RadioGroup> _tabsRadio;
    std::optional<RadioGroup> _metricRadio;
    std::optional<RadioGroup> _locationRadio;
    Ref<View> _filters;
    Ref<TextField> _txtTopRanks;
    Ref<TextField> _txtMyRank;
    Ref<View> _noRank;
    /// Say why the left and the right list are empty.
    Ref<TextField> _txtNotice;
    Ref<TextField> _txtWinsNotice;
    /// What the board on show counts.
    Ref<TextField> _txtCounts;
    Ref<LeaderBoardList> _topRanksList;
    Ref<LeaderBoardList> _myRankList;
    Ref<Image> _marker;
    Ref<Image> _markerArrow;
    Ref<YesterdayWinner> _yesterdayWinnerCoins;
    Ref<YesterdayWinner> _yesterdayWinnerWins;
    Ref<View> _loadingLook;
    Ref<Image> _loadingIndicator;
    Tween _arrowSway;
    Tween _indicatorTurn;
    /// The answer to the latest request; earlier ones are for a selection that is gone.
    Scope _answer;
};

} // namespace lunaveil
