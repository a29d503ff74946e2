/*
 * Asks for a rating and settles the answer in one place, close(), so that every way of closing by
 * that method counts as an answer. The rate button differs from the others only by raising a flag
 * first. The stars are plain pictures and take no input.
 */
#include "multi/view/panels/RatePanel.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Group.h"
#include "multi/controller/Context.h"
#include "multi/controller/StatsController.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "platform/display/Image.h"

namespace lunaveil {

namespace {

constexpr int STARS = 5;

} // namespace

void RatePanel::createChildren()
{
    createCommonChildren("RatePanel", lang("panel_rate_title"));
    addText("RatePanel.txtBody", lang("panel_rate_body", Context::config().RATE_PANEL_BONUS));
    addImage("RatePanel.picture", "panels/likePicture");
    addStars();
    addButton("RatePanel.rateButton", "panels/okButton", lang("button_rate"), [this] {
        // Must precede close(), which reads the flag to tell agreement from refusal.
        _agreedToRate = true;
        close();
    });
    announceContentReady();
}

void RatePanel::addStars()
{
    const float gap = LayoutManager::require("RatePanel.stars.gap").toFloat();
    const auto stars = add("RatePanel.stars", make<Group>(Group::HORIZONTAL_LAYOUT, gap));
    for (int i = 0; i < STARS; ++i)
        stars->addChild(make<Image>(texture("panels/ratingStar")));
}

void RatePanel::close(Callback onClose)
{
    if (_agreedToRate)
        Context::userModel().rateGame();
    else
        Context::statsController().ratingStat(false);
    Panel::close(std::move(onClose));
}

} // namespace lunaveil
