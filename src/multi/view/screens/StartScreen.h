#pragma once

#include "core/ui/Screen.h"
#include "multi/controller/interfaces/IStartScreen.h"

namespace lunaveil {

class LinearProgress;
class Quad;

/// The first screen: the title picture, with the loading bar and then the ways into the game.
class StartScreen : public Screen, public IStartScreen {
public:
    static inline std::string LOADING_FONT = "Merge Pro Bold";

    /// Opens the duel that teaches a newcomer the game.
    static void startTutorialDuel();

    void show(InitObj input = {}) override;
    void hide() override;
    void dispose() override;
    std::vector<std::string> getRequiredAssets(const InitObj& = {}) override;
    std::vector<std::string> getAssetsToUnload() override;

    void updateProgress(double ratio) override;
    void showButtons() override;
    void moveToLobby() override;

private:
    /// All that belongs to one build. The buttons come later than the rest.
    struct Parts {
        Ref<Quad> backdrop;
        Ref<Image> background;
        Ref<LinearProgress> loadingBar;
        Ref<TextField> txtPercent;
        Ref<Button> guestButton;
        Ref<Button> facebookButton;
        Ref<Button> playButton;
    };

    void createChildren();
    void createButtons();
    void relabelButtons();
    void layOut();
    void onPlay();

    Parts _parts;
    bool _justLaunched = true;
};

} // namespace lunaveil
