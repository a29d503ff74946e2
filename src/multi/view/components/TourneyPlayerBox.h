#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class PlayerPhoto;
struct UserVO;

/// One slot of a tourney's bracket: empty, waiting for a player, or holding one.
class TourneyPlayerBox : public View {
public:
    explicit TourneyPlayerBox(bool isRight, const UserVO* initData = nullptr);

    /// Null, or a record without a name, empties the slot and leaves it loading if it was.
    void setPlayerData(const UserVO* data);
    void setShowArrow(bool show);
    void setIsLoading(bool loading);
    void setIsLooser(bool lost);
    void setInvisibleSlot(bool invisible);
    void offsetLoading(float offsetX, float offsetY);
    /// Slides the player in from another slot of the same bracket.
    void animateWinner(const TourneyPlayerBox& from);

private:
    void createArrow();

    /// 1 on the bracket's right, -1 on its left.
    float _outward;
    Ref<Image> _slot;
    Ref<Clip> _loading;
    Ref<View> _content;
    Ref<Image> _support;
    Ref<PlayerPhoto> _photo;
    Ref<Image> _flag;
    Ref<Image> _arrow;
    Ref<TextField> _txtName;
    float _arrowRest = 0;
    Tween _swing;
};

} // namespace lunaveil
