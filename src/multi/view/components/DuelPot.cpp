/*
 * Shows the sum of both bets above a picture of coins or cash and plays the filling of the pot.
 * One tween serves as the counter: its steps go to showCount, which lowers the boxes, raises the
 * sum and enlarges the picture. Beside it the heap pulses, and coins taken from the two boxes in
 * turn fly on delays of their own.
 */
#include "multi/view/components/DuelPot.h"

#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/MathUtil.h"
#include "multi/controller/Context.h"
#include "multi/view/components/BetAmount.h"
#include "multi/view/components/DuelPlayerBox.h"
#include "platform/display/Image.h"

namespace lunaveil {

namespace {

constexpr int FLYING_COINS = 70;
constexpr double FULL_SCALE = 1.4;

} // namespace

DuelPot::DuelPot(Price bet, const DisplayObject& background)
{
    const bool usesCash = bet.cash != 0;
    // Both players put in the same bet, so 50 coins each read as 100 here.
    _amount = addChild(make<BetAmount>(Price{2 * bet.coins, 2 * bet.cash},
                                       usesCash ? "DuelStartPanel.cashSymbol" : "DuelStartPanel.coinSymbol",
                                       usesCash ? "DuelStartPanel.txtCash" : "DuelStartPanel.txtCoins", background));

    _picture = addChild(make<Sprite>());
    LayoutManager::position(_picture, usesCash ? "DuelStartPanel.cashPicture" : "DuelStartPanel.coinsPicture");
    _heap = _picture->addChild(make<Image>(texture(usesCash ? "panels/cashPicture" : "panels/coinsPicture")));
    AlignUtil::pivotCenter(_heap, false);
    // With the pivot in the middle, this puts the heap's bottom edge on the sprite's origin, so
    // the growing picture rises from its base.
    _heap->setY(-_heap->height() / 2);
}

void DuelPot::animateCurrency(const Boxes& boxes, const Callback& onLastSecond)
{
    // A host may say more than once that the match is ready.
    if (_currencyTween)
        return;

    // Read before the field is zeroed, because the amount lives in that field's text and the
    // target would otherwise be 0.
    const double target = _amount->amount();
    _amount->setAmount(0);
    // The lambda holds its own copies of the boxes and the callback, as it keeps running after
    // this call has returned.
    const auto step = [=, this](double amount) {
        showCount(boxes, amount, target);
        if (_currencyTween.time() > 2s)
            onLastSecond();
    };
    _currencyTween = Tween::value(scope(), 0, target, 3s, step).linear().delay(0.5s);
    tween(_heap, 0.4s).scale(1.1f).repeat(6).yoyo().delay(0.5s);
    for (int i = 0; i < FLYING_COINS; ++i)
        throwCoin(i, *boxes[i % 2]->currencySymbol());
}

void DuelPot::showCount(const Boxes& boxes, double amount, double target)
{
    // Each box gives up half of what the pot has gained: with a target of 100 and 40 counted, both
    // show 30.
    for (const auto& box : boxes)
        box->setCurrency(static_cast<int32_t>((target - amount) / 2));
    // Odd values are skipped, so the pot grows in twos, one from each box.
    if (const auto whole = static_cast<int32_t>(amount); whole % 2 == 0)
        _amount->setAmount(whole);
    // A bet of zero would mean dividing by zero. Otherwise the scale follows the count, 1.2 at the
    // halfway point.
    if (target != 0)
        _picture->setScale(static_cast<float>(std::lerp(1.0, FULL_SCALE, amount / target)));
}

void DuelPot::throwCoin(int index, const Image& source)
{
    const auto coin = make<Image>(source.texture());
    coin->setPosition(source.boundsIn(this).topLeft());
    coin->setScale(source.scaleX());

    // Spreads the starts over 2.8s with up to 0.2s of jitter: coin 35 leaves between 1.4s and
    // 1.6s.
    const Seconds start = 2.8s * index / FLYING_COINS + Seconds(MathUtil::randomNumber(0, 0.2));
    const Point landing = _picture->position() - Point{coin->width() / 2, coin->height()};
    const auto curvature = static_cast<float>(MathUtil::randomNumber(0.3, 0.6));
    // Begins 0.2s into the flight and lasts 0.3s, so the coin has faded just as its flight of 0.5s
    // ends.
    tween(coin, 0.3s).alpha(0).delay(start + 0.2s);
    // The coin joins the display list when its flight starts, so waiting coins do not lie visibly
    // on the boxes, and it is disposed on landing.
    tween(coin, 0.5s)
        .through(AlignUtil::getFlightPath(coin->position(), landing, true, curvature))
        .ease(ease::cubicInOut)
        .delay(start)
        .onStart([this, coin] { addChild(coin); })
        .then([coin, index] {
            if (index % 2 == 0)
                Context::soundsManager().playSound("coinsPot");
            coin->dispose();
        });
}

} // namespace lunaveil
