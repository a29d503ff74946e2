/*
 * Gives derived panels a frame with hidden rays, and picture buttons that light the rays on press
 * and run their choice on release. createFrame must run before a picture can be touched, because
 * pressSelector moves the one image that it makes. _chosen lets a single choice through in the
 * panel's life.
 */
#include "multi/view/panels/ChoicePanel.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/server/LevelsModel.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr float FRAME_RIM = 18;

} // namespace

void ChoicePanel::createFrame(std::string_view layoutKey, std::string_view title, std::string_view raysKey)
{
    createCommonChildren(layoutKey, title,
                         {.headerTexture = "panels/titleHeader", .decorations = {"challengeFriendDecoration"}});
    // The rays reach beyond the frame, where they would count when the panel is centred.
    const auto inside = make<View>();
    // Directly above the support, so the rays cover the frame's background but stay behind the
    // children that come after it.
    addChildAt(inside, getChildIndex(*support) + 1);
    // Clipping to the support less its rim keeps the rays off the frame's border.
    inside->setClipRect(support->bounds().inflated(-FRAME_RIM, -FRAME_RIM));
    inside->setTouchable(false);
    _rays = inside->addImage(raysKey, "rays");
    _rays->setVisible(false);
}

void ChoicePanel::addChoice(std::string_view key, std::string_view textureName, std::string_view label,
                            std::string raysKey, Callback choose)
{
    // Key and callback are captured by value, since the touch comes long after this call has
    // returned.
    const TouchActions actions{.onPress = [this, raysKey] { pressSelector(raysKey); },
                               .onRelease = [this, choose] { onChoice(choose); }};
    // The button keeps its own listener, for the look and sound of a press.
    const auto button = addButton(key, textureName, label);
    button->setSound("gameTypeSelect");
    ViewUtil::addTouchAction(button, actions, true, false);
}

void ChoicePanel::pressSelector(std::string_view raysKey)
{
    // Both pictures share this image, so it is moved before it is shown, and a later press takes
    // it from the other picture.
    LayoutManager::position(_rays, raysKey);
    _rays->setVisible(true);
}

void ChoicePanel::onChoice(const Callback& choose)
{
    // A second finger may be down on the other picture.
    if (std::exchange(_chosen, true))
        return;
    _rays->setVisible(false);
    choose();
    close();
}

void ChoicePanel::offerLevelPreselection(std::string environment)
{
    if (!SetupMap::DEBUG)
        return;
    Context::levelsModel().setPreselectedLevel("");
    const auto txtLevel = addText("GameScreen.txtBotAssistant");
    Context::root().on<KeyboardEvent>(scope(), KeyboardEvent::KEY_DOWN, [environment, txtLevel](KeyboardEvent& key) {
        if (!key.ctrl || !key.shift || key.key != "l")
            return;
        // The level is read back after the step, so the text shows the new choice.
        Context::levelsModel().cycleLevelPreselection(environment);
        txtLevel->setText(Context::levelsModel().preselectedLevel());
    });
}

} // namespace lunaveil
