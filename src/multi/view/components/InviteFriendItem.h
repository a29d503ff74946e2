#pragma once

#include "core/ui/View.h"
#include "multi/model/vos/FriendVO.h"

namespace lunaveil {

class Panel;
class TouchEvent;

/// A friend's tile in the friends picker. A tap ticks it and sends "change"; in the challenge mode it challenges the
/// friend and closes the panel.
class InviteFriendItem : public View {
public:
    /// How far a finger may move and still tap.
    static constexpr int TOUCH_THRESHOLD = 16;

    /// The panel disposes its tiles.
    InviteFriendItem(FriendVO data, Panel& panel);

    const std::string& username() const { return _data.username; }
    const std::string& userId() const { return _data.userId; }
    bool isSelected() const;
    /// Sends no event.
    void setIsSelected(bool selected);
    bool challengeMode() const { return _challengeMode; }
    void setChallengeMode(bool challengeMode);

private:
    void updateLight();
    void onTouch(const TouchEvent& event);
    void onTap();

    FriendVO _data;
    Panel& _panel;
    bool _challengeMode = false;
    Point _pressedAt;
    Ref<TextField> _txtName;
    Ref<Button> _selectedButton;
    Ref<Image> _statusLight;
    Ref<Button> _challengeButton;
};

} // namespace lunaveil
