#pragma once

#include "core/events/ScreenEvent.h"
#include "core/ui/Screen.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/IStartScreen.h"

namespace lunaveil {

/// Holds the place of a screen that has no view yet.
class BlankScreen : public Screen, public IStartScreen {
public:
    void updateProgress(double) override {}
    void showButtons() override {}

    void moveToLobby() override
    {
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = std::string(IGameApp::LOBBY_SCREEN)}));
    }
};

} // namespace lunaveil
