/*
 * Moves from one screen to the next in answer to an event. `changeScreen` hides the old screen,
 * notes the new one and asks for its assets; once they are loaded, `showCurrent` puts it up and
 * announces it. The callbacks in between are guarded by `_change`, which each new change clears
 * first, so a late load can't show a screen that is no longer wanted.
 */
#include "core/managers/ScreensManager.h"

#include "core/managers/AssetsManager.h"
#include "platform/display/Window.h"

#include <stdexcept>

namespace lunaveil {

ScreensManager::ScreensManager(ViewRoot root, EventDispatcher& dispatcher, AssetsManager& assetsManager, int layerNo)
    : _root(root), _layer(layerNo), _dispatcher(dispatcher), _assets(assetsManager)
{
    if (!root.container(layerNo))
        throw std::invalid_argument("Invalid screens parent");
    dispatcher.on<ScreenEvent>(_scope, ScreenEvent::CHANGE_SCREEN, [this](ScreenEvent& event) { changeScreen(event); });
}

ScreensManager::~ScreensManager()
{
    // Stops listening first, so that no change starts while the screens are being disposed.
    _scope.clear();
    for (const auto& [name, screen] : _screens)
        screen->dispose();
}

void ScreensManager::registerScreen(std::string_view name, Ref<Screen> screen)
{
    if (DISPLAY_MODE == VISIBILITY_MODE)
        screen->setVisible(false);
    _screens.insert_or_assign(std::string(name), std::move(screen));
}

Ref<Screen> ScreensManager::getScreen(std::string_view name) const
{
    const auto found = _screens.find(name);
    return found == _screens.end() ? nullptr : found->second;
}

void ScreensManager::changeScreen(const ScreenEvent& event)
{
    _change.clear();
    const bool followsAnother = _currentScreen != nullptr;
    if (followsAnother)
        hideCurrent();

    _currentScreen = getScreen(event.screenName);
    _currentScreenName = _currentScreen ? event.screenName : "";
    // Kept for `showCurrent`, which may run long after the event is gone.
    _initObj = event.initObj;
    // An unknown name leaves no current screen, though the old one is already hidden. The next
    // change then counts as a first one.
    if (!_currentScreen) {
        console::print("Error: Unknown screen!");
        return;
    }
    announce(ScreenEvent::LOAD_SCREEN, _currentScreenName);
    // Checked again, since a listener to the announcement may have asked for an unknown screen in
    // the meantime.
    if (_currentScreen)
        _assets.loadAssets(_currentScreen->getRequiredAssets(_initObj),
                           _change.guard([this, followsAnother] { showCurrent(followsAnother); }));
}

void ScreensManager::showCurrent(bool followsAnother)
{
    // Copies, since a screen may ask for the next change from its `show`.
    const Ref<Screen> screen = _currentScreen;
    const std::string name = _currentScreenName;
    if (DISPLAY_MODE == VISIBILITY_MODE)
        screen->setVisible(true);
    else if (Sprite* parent = _root.container(_layer))
        parent->addChild(screen);
    screen->show(_initObj);
    announce(ScreenEvent::ON_SHOW, name);

    // Until its pictures are on the graphics card, a screen that follows another stays under the loading animation,
    // which would stand still while its first frame sent them there. The first screen shows as soon as it can.
    Window* const window = Window::current();
    if (!followsAnother || !window || screen != _currentScreen)
        return announce(ScreenEvent::SCREEN_READY, name);
    window->prepare(_change.guard([this, name] { announce(ScreenEvent::SCREEN_READY, name); }));
}

// Runs also for a screen whose assets were still loading, so its `hide` can come without a `show`
// before it.
void ScreensManager::hideCurrent()
{
    const Ref<Screen> screen = _currentScreen;
    const std::string name = _currentScreenName;
    if (DISPLAY_MODE == VISIBILITY_MODE)
        screen->setVisible(false);
    else
        screen->removeFromParent();
    screen->hide();
    // The old screen's assets go after its `hide` and before the next screen's are asked for.
    if (LOADING_POLICY == LOAD_AND_UNLOAD)
        _assets.removeAssets(screen->getAssetsToUnload());
    announce(ScreenEvent::ON_HIDE, name);
}

void ScreensManager::announce(std::string_view type, const std::string& screenName)
{
    _dispatcher.dispatchEvent(ScreenEvent(type, {.screenName = screenName}));
}

} // namespace lunaveil
