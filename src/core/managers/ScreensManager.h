#pragma once

#include "core/events/ScreenEvent.h"
#include "core/managers/LayersManager.h"
#include "core/ui/Screen.h"

namespace lunaveil {

class AssetsManager;

/// Carries out every "changeScreen": hides the current screen, loads the next one's assets and shows it.
/// "screenReady" follows "onShow" once the screen can be drawn without delay.
class ScreensManager {
public:
    /// A screen is on the display only while it is shown.
    static constexpr std::string_view DISPLAY_LIST_MODE = "displayListMode";
    /// Screens are only made visible or invisible; whoever registers them puts them on the display.
    static constexpr std::string_view VISIBILITY_MODE = "visibilityMode";
    static constexpr std::string_view ONE_TIME_LOADING = "oneTimeLoading";
    static constexpr std::string_view LAZY_LOADING = "lazyLoading";
    /// A screen's assets are released when it hides, and it builds its children anew at each show.
    static constexpr std::string_view LOAD_AND_UNLOAD = "loadAndUnload";

    static inline std::string_view DISPLAY_MODE = VISIBILITY_MODE;
    static inline std::string_view LOADING_POLICY = LAZY_LOADING;

    /// Throws `std::invalid_argument` without a root.
    ScreensManager(ViewRoot root, EventDispatcher& dispatcher, AssetsManager& assetsManager, int layerNo = 0);
    /// Disposes the screens.
    ~ScreensManager();

    void registerScreen(std::string_view name, Ref<Screen> screen);
    Ref<Screen> getScreen(std::string_view name) const;
    bool hasScreen(std::string_view name) const { return _screens.contains(name); }

    /// The screen last asked for, also while its assets are still loading.
    const Ref<Screen>& currentScreen() const { return _currentScreen; }
    const std::string& currentScreenName() const { return _currentScreenName; }

private:
    void changeScreen(const ScreenEvent& event);
    void showCurrent(bool followsAnother);
    void hideCurrent();
    void announce(std::string_view type, const std::string& screenName);

    ViewRoot _root;
    int _layer;
    EventDispatcher& _dispatcher;
    AssetsManager& _assets;
    TextMap<Ref<Screen>> _screens;
    Ref<Screen> _currentScreen;
    std::string _currentScreenName;
    InitObj _initObj;
    Scope _change;
    Scope _scope;
};

} // namespace lunaveil
