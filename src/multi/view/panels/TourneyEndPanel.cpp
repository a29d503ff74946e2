/*
 * Lays out the result of a tourney, and separately runs a fireworks show over a sprite that the
 * caller names. The show is static: one list, shared by all callers, keeps the handles of the
 * delayed starts, which `showFireworks` fills and `clearFireworks` cancels.
 */
#include "multi/view/panels/TourneyEndPanel.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/MathUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/PanelInputs.h"
#include "multi/view/components/PrizesBox.h"
#include "multi/view/components/ResultsPlayerBox.h"
#include "platform/clips/Clip.h"
#include "platform/display/Image.h"

#include <numbers>

namespace lunaveil {

namespace {

constexpr int FIREWORKS_MARGIN = 100;

Ref<Clip> makeBurst()
{
    const auto random = [](double min, double max) { return static_cast<float>(MathUtil::randomNumber(min, max)); };
    // Keeps a burst 100 away from both edges: an extent of 1000 gives a place between 100 and 900.
    // The extent must exceed 200, or the range turns upside down.
    const auto within = [](int extent) {
        return static_cast<float>(MathUtil::randomInt(FIREWORKS_MARGIN, extent - FIREWORKS_MARGIN));
    };

    const auto burst = Context::assetsManager().createGAFAnimation("Fireworks", "Misc");
    burst->setName("Fireworks");
    burst->setLoop(false);
    burst->setTouchable(false);
    burst->setScale(random(1.8, 2.4));
    burst->setRotation(random(0, 2 * std::numbers::pi));
    const auto tint = make<ColorMatrixFilter>();
    tint->adjustHue(random(-1, 1));
    burst->setFilter(tint);
    burst->setX(within(AlignUtil::STAGE_WIDTH));
    burst->setY(within(AlignUtil::STAGE_HEIGHT));
    return burst;
}

} // namespace

void TourneyEndPanel::showFireworks(Sprite& parent, int min, int max)
{
    // The list holds one show only, so starts from an earlier one are out of reach of
    // `clearFireworks` from here on.
    _fireworks.clear();
    // When the animation is not loaded the count is 0, so `makeBurst` is not asked for a clip that
    // isn't there.
    const int bursts =
        Context::assetsManager().hasGAFAnimation("Fireworks", "Misc") ? MathUtil::randomInt(min, max) : 0;
    for (int i = 0; i < bursts; ++i) {
        const auto burst = parent.addChild(makeBurst());
        const Millis start(MathUtil::randomInt(1000, 4000));
        // The timer belongs to the parent's scope, and its callback holds the burst until the
        // start.
        _fireworks.push_back(parent.scope().after(start, [burst] { ViewUtil::playAndDispose(burst); }));
    }
    Context::scope().after(1s, [] { Context::soundsManager().playSound("fireworks"); });
}

void TourneyEndPanel::clearFireworks()
{
    // The list is emptied before the handles are cancelled, so a second call finds nothing to do.
    for (Handle& start : std::exchange(_fireworks, {}))
        start.cancel();
}

void TourneyEndPanel::createChildren()
{
    const auto& result = input<TourneyEndPanelInput>();
    createFrame("TourneyEndPanel", lang("panel_tourneyEnd_title"));
    // Both outcomes' images are added, and the result only decides which of them show.
    addImage("TourneyEndPanel.rays", "rays")->setVisible(result.isWinner);
    addImage("TourneyEndPanel.cup", "cup")->setVisible(result.isWinner);
    addImage("TourneyEndPanel.brokenCup", "brokenCup")->setVisible(!result.isWinner);
    addOutcome("TourneyEndPanel", result.isWinner);
    add("TourneyEndPanel.player", make<ResultsPlayerBox>(result.player));

    // Any type other than the tourney of eight gets the badge of four.
    const std::string_view badge = result.type == RoomVO::TOURNEY_8_TYPE ? "panels/tourneyEight" : "panels/tourneyFour";
    addImage("TourneyEndPanel.tourneyType1", badge);
    addImage("TourneyEndPanel.tourneyType2", badge);
    addImage("TourneyEndPanel.tourneyVs", "panels/tourneyVs");

    add("TourneyEndPanel.winnings", make<PrizesBox>(result.prizes));
    addReturnButton("TourneyEndPanel.returnButton");
    present(result.isWinner);
}

} // namespace lunaveil
