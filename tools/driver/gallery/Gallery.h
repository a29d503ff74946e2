#pragma once

#include "core/events/InitObj.h"
#include "driver/game/Playthrough.h"

namespace lunaveil {

struct GalleryOptions {
    /// Takes the pictures, and for the time of the tour the game's data.
    files::Path folder;
    std::string language = "en";
    PixelSize size{1280, 720};
    /// Without painting, the tour still finds every problem.
    bool paint = true;
    /// After each picture the window takes these sizes too, for the problems that they may bring out.
    std::vector<PixelSize> otherSizes = {};
};

/// Tours every screen, panel, alert and tutorial step, and takes a picture of each.
class Gallery : public Playthrough {
public:
    explicit Gallery(GalleryOptions options);
    ~Gallery();

    /// Gives the pictures' names, and leaves what is wrong with them in `problems`.
    /// Throws `std::runtime_error` for an unknown language, and when something fails to show.
    std::vector<std::string> tour();

    /// Takes the next picture, whose file is numbered.
    void take(std::string_view name);
    /// Opens a panel or an alert by its routed name and waits out its opening.
    void open(std::string_view route, InitObj input = {});
    void closePanels();
    /// All three: a picture of that panel alone.
    void takePanel(std::string_view name, std::string_view route, InitObj input = {});

private:
    void startAsNewcomer();
    void layOutAt(PixelSize size);

    GalleryOptions _gallery;
    std::vector<std::string> _taken;
};

/// The legs of the tour. Each begins where the one before it ends.
namespace tours {

/// From a newcomer's start screen through the guided duel and the lobby's tutorials to the map.
void firstRun(Gallery& gallery);
void lobby(Gallery& gallery);
void lobbyPanels(Gallery& gallery);
void matchPanels(Gallery& gallery);
void alerts(Gallery& gallery);
/// The table in its three modes, with its panels and the tutorials of the helpers and the obstacles.
void tables(Gallery& gallery);
/// The lobby and the start screen of a signed-in player, and then of one who is offline.
void signedIn(Gallery& gallery);

} // namespace tours
} // namespace lunaveil
