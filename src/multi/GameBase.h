#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Scope.h"

#include <string>

namespace lunaveil {

class DisplayObject;
class GameApp;
class Window;
struct StartParameters;

/// The native root: starts the game in a window, sizes its stage, and follows the lifecycle and the network.
/// The loop, the device and the HTTP client must outlive it.
class GameBase {
public:
    explicit GameBase(Window& window) : _window(window) {}
    virtual ~GameBase();

    virtual void init(const StartParameters& parameters);

protected:
    /// Shows the splash, or places it anew, for as long as `_preloadingNeeded`.
    virtual void showPreloading() {}
    void hidePreloading();

    Window& _window;
    /// In pixels.
    Rect _viewPort;
    Ref<DisplayObject> _preloading;
    bool _preloadingNeeded = false;

private:
    void startDeviceServices();
    void onDisplayReady();
    void onResize();
    void onStart();
    void onActivate();
    void onDeactivate();
    void onExit();
    void exit();
    void onNetworkChanged();
    void errorsHandler(const std::string& message);

    Ref<GameApp> _root;
    Handle _exitTimeout;
    Scope _scope;
};

} // namespace lunaveil
