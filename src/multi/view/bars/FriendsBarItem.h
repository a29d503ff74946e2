#pragma once

#include "core/ui/View.h"
#include "multi/model/vos/FriendVO.h"

namespace lunaveil {

class TouchEvent;

/// A tile of the friends bar: a friend to challenge, one to invite, or the player.
class FriendsBarItem : public View {
public:
    static constexpr std::string_view WINS_MODE = "wins";
    static constexpr std::string_view COINS_MODE = "coins";

    explicit FriendsBarItem(FriendVO friendData = {});

    const FriendVO& data() const { return _data; }
    void setData(FriendVO data);
    /// One of the friends model's presences.
    const std::string& status() const { return _status; }
    void setStatus(std::string_view status);
    /// Which figure a friend who plays is shown with.
    const std::string& mode() const { return _mode; }
    void setMode(std::string_view mode);

private:
    bool isMyself() const;
    bool plays() const;
    void showFigures();
    void onTouch(const TouchEvent& event);
    void onTap() const;

    FriendVO _data;
    std::string _status;
    std::string _mode{WINS_MODE};
    Point _pressedAt;

    Ref<Image> _photo;
    Ref<Image> _statusLight;
    Ref<Image> _winsSymbol;
    Ref<Image> _coinsSymbol;
    Ref<TextField> _txtName;
    Ref<TextField> _txtRank;
    Ref<TextField> _txtWins;
    Ref<TextField> _txtCoins;
    Ref<Button> _inviteButton;
};

} // namespace lunaveil
