#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class BetAmount;
class PlayerPhoto;
struct UserVO;

/// One seat of a duel that is about to start: a player with their bet, or a spinning reel of faces while it is empty.
class DuelPlayerBox : public View {
public:
    DuelPlayerBox(const UserVO* initData, std::string_view environment);
    void dispose() override;

    /// Null, or a record without a name, empties the seat. All boxes share one searching sound, which the box that
    /// was set last starts or stops.
    void setPlayer(const UserVO* data);

    const Ref<Image>& currencySymbol() const;
    int32_t currency() const;
    void setCurrency(int32_t amount);

private:
    void createReel();

    Ref<PlayerPhoto> _photo;
    Ref<TextField> _txtName;
    Ref<BetAmount> _bet;
    Ref<Sprite> _reel;
    Tween _spin;
};

} // namespace lunaveil
