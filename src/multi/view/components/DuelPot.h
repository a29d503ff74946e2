#pragma once

#include "core/ui/View.h"
#include "multi/model/vos/Price.h"

#include <array>

namespace lunaveil {

class BetAmount;
class DuelPlayerBox;

/// The heap of both bets of a duel, which the players' coins fly into. It shares its panel's coordinates.
class DuelPot : public View {
public:
    using Boxes = std::array<Ref<DuelPlayerBox>, 2>;

    DuelPot(Price bet, const DisplayObject& background);

    /// Empties the boxes into the pot. `onLastSecond` runs at each step of the count's last second.
    void animateCurrency(const Boxes& boxes, const Callback& onLastSecond);

private:
    void showCount(const Boxes& boxes, double amount, double target);
    void throwCoin(int index, const Image& source);

    Ref<BetAmount> _amount;
    /// Its origin is the heap's bottom centre.
    Ref<Sprite> _picture;
    Ref<Image> _heap;
    Tween _currencyTween;
};

} // namespace lunaveil
