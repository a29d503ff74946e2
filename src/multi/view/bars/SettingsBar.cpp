/*
 * Opens and folds a settings drawer from a toggle button, with a dimming quad over the stage while
 * it is open. The panel is made at the first opening and then reused. The toggle, a touch
 * elsewhere and a SELECT event all lead to fold(), which closes the panel, hides the dim and
 * resets the toggle. The dim's visibility serves as the open state, and showDim() announces its
 * changes with CHANGE.
 */
#include "multi/view/bars/SettingsBar.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/view/panels/SettingsPanel.h"
#include "platform/display/Quad.h"

namespace lunaveil {

namespace {

constexpr float DIM_ALPHA = 0.5f;

Point bottomLeftCorner()
{
    return {0, AlignUtil::stageRect().bottom()};
}

} // namespace

// The quad is added first so that it lies behind the toggle. Its size of 1 by 1 is provisional, as
// layOut() stretches it over the stage.
SettingsBar::SettingsBar() : _dim(addChild(make<Quad>(1, 1, 0)))
{
    _dim->setAlpha(DIM_ALPHA);
    _dim->setVisible(false);
    _toggle =
        addToggle("SettingsBar.toggle", "bars/settingsButton", "bars/settingsButtonOpen", {}, [this] { onToggle(); });
    layOut();

    Context::root().on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](TouchEvent& event) { onRootTouch(event); });
    Context::dispatcher().on(scope(), ScreenEvent::RESIZE, [this] { layOut(); });
    Context::dispatcher().on(scope(), Event::SELECT, [this] { fold(); });
}

// _settingsPanel is emptied before the panel is closed, so a call of fold() from there would find
// no panel to close again.
void SettingsBar::dispose()
{
    // When the application ends, the pop-up manager may have gone first, and its panels with it.
    if (const Ref<Panel> panel = std::exchange(_settingsPanel, nullptr); panel && !panel->isDisposed()) {
        if (panel->visible())
            Context::popUpManager().closePanel(panel);
        else
            Context::popUpManager().removePanel(panel);
    }
    View::dispose();
}

void SettingsBar::onToggle()
{
    // The toggle has already switched when this runs, so unselected means that the player has just
    // turned it off.
    if (!_toggle->isSelected())
        return fold();

    PopUpManager& popUps = Context::popUpManager();
    if (!_settingsPanel) {
        // Not opened at once, because layOut() must first put it in the corner.
        _settingsPanel = popUps.createPanel<SettingsPanel>({.transition = {Pose{.scaleX = 0, .scaleY = 0}},
                                                            .offsets = bottomLeftCorner(),
                                                            .centerOnScreen = false,
                                                            .fitToScreen = false,
                                                            .lockBackground = false,
                                                            .autoOpen = false});
    }
    layOut();
    popUps.openPanel(_settingsPanel);
    showDim(true);
}

void SettingsBar::onRootTouch(const TouchEvent& event)
{
    const Touch* touch = event.getTouch(Context::root(), TouchPhase::began);
    // The toggle answers for itself. Folding here too would unselect it, and its own switch would
    // then open the drawer again.
    if (!touch || touch->isTouching(*_toggle))
        return;
    // The open drawer covers the toggle, and stands in for it there.
    if (_settingsPanel && touch->isTouching(*_settingsPanel) && !_toggle->bounds().contains(touch->position))
        return;
    fold();
}

// Changes nothing when the bar is already folded, so onRootTouch() may call it without asking.
void SettingsBar::fold()
{
    if (_settingsPanel && _settingsPanel->visible())
        Context::popUpManager().closePanel(_settingsPanel, false);
    showDim(false);
    _toggle->setIsSelected(false);
}

bool SettingsBar::isOpen() const
{
    return _dim->visible();
}

void SettingsBar::showDim(bool shown)
{
    // Without this test, each touch on the stage would send CHANGE even with the drawer folded.
    if (_dim->visible() == shown)
        return;
    _dim->setVisible(shown);
    dispatchEventWith(Event::CHANGE);
}

float SettingsBar::drawerTop()
{
    // With the stage ending at 800 and a layout y of -300, the top is at 500.
    return AlignUtil::stageRect().bottom() + LayoutManager::askPoint("SettingsPanel.exitButton").y;
}

void SettingsBar::layOut()
{
    _dim->setNaturalSize(AlignUtil::stageRect().size());
    AlignUtil::leftBottom(AlignUtil::stageRect(), _toggle);
    if (_settingsPanel) {
        // The offsets were fixed when the panel was made, so a resize has to renew them as well as
        // move the panel.
        _settingsPanel->offsets = bottomLeftCorner();
        _settingsPanel->setPosition(bottomLeftCorner());
    }
}

} // namespace lunaveil
