#pragma once

#include "driver/game/Fixtures.h"
#include "journeys/Journey.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"

namespace lunaveil {

/// The base of journeys that begin in the lobby, with a guest who is past the first duel and the tutorials.
class LobbyJourney : public Journey {
protected:
    void startInLobby()
    {
        start();
        enterLobby();
    }

    /// From the start screen; waits until the buttons have slid in.
    void enterLobby()
    {
        fixtures::skipIntroductions();
        tap("StartScreen.guestButton");
        waitForScreen("lobbyScreen");
        wait(2s);
    }

    /// Changes the account on this device only.
    static void setAccount(const Value& fields) { Context::userModel().updateUserData(fields); }
};

} // namespace lunaveil
