#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class PlayerPhoto;
struct UserVO;

/// One player during a match: picture, flag, name, score, and gold cards against the level's task.
class GamePlayerBox : public View {
public:
    /// The box of a seat of the running game, with its pivot at the middle of its top.
    static Ref<GamePlayerBox> ofSeat(int seat);

    GamePlayerBox(const UserVO* initData, int goldTask, bool isOpponent = false);

    /// A record without a name changes nothing.
    void setPlayer(const UserVO* data);
    void updateScore(int score);
    void updateGoldCards(int goldCards);

private:
    int _goldTask;
    Ref<PlayerPhoto> _photo;
    /// Null on a first run, when the flags are not loaded.
    Ref<Image> _flag;
    Ref<TextField> _txtName;
    Ref<TextField> _txtScore;
    Ref<TextField> _txtGoldCards;
};

} // namespace lunaveil
