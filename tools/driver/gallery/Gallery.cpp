#include "driver/gallery/Gallery.h"

#include "core/managers/PopUpManager.h"
#include "multi/controller/Context.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/panels/LocalesPanel.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

constexpr Seconds TRANSITION = 400ms;
/// Its name is among the longer ones in every language.
constexpr const char* COUNTRY = "gb";

} // namespace

Gallery::Gallery(GalleryOptions gallery) : _gallery(std::move(gallery))
{
    options.dataFolder = _gallery.folder / ".gallery-data";
    options.size = _gallery.size;
    // Shows the most: only there is the game rated, and the privacy link in the drawer.
    options.device = DeviceKind::android;
}

Gallery::~Gallery()
{
    quit();
    std::error_code ignored;
    remove_all(options.dataFolder, ignored);
}

std::vector<std::string> Gallery::tour()
{
    startAsNewcomer();
    for (const auto leg : {tours::firstRun, tours::lobby, tours::lobbyPanels, tours::matchPanels, tours::alerts,
                           tours::tables, tours::signedIn})
        leg(*this);
    return std::exchange(_taken, {});
}

void Gallery::startAsNewcomer()
{
    quit();
    remove_all(options.dataFolder);
    start();
    const std::vector<std::string>& languages = LocalesPanel::SUPPORTED_LOCALES;
    if (std::ranges::count(languages, _gallery.language) == 0)
        throw std::runtime_error(
            fmt::format("there is no language \"{}\"; choose one of {}", _gallery.language, fmt::join(languages, " ")));
    Context::userModel().setLocale(_gallery.language, COUNTRY);
    // The language is kept, so that this start is in it from its first frame on.
    launch();
    take("splash");
    awaitLoading();
}

void Gallery::take(std::string_view name)
{
    _taken.emplace_back(name);
    game().window().prepareFrame();
    if (_gallery.paint)
        driver().shot(_gallery.folder / fmt::format("{:03}-{}.png", _taken.size(), name));
    for (const PixelSize size : _gallery.otherSizes)
        layOutAt(size);
    if (!_gallery.otherSizes.empty())
        layOutAt(_gallery.size);
}

void Gallery::layOutAt(PixelSize size)
{
    // A tutorial leaves at a resize, and is built afresh a moment later.
    const TutorialsModel& tutorials = Context::tutorialsModel();
    const std::string step = tutorials.currentTutorialId();
    driver().resize(size);
    waitUntil(step, [&] { return step.empty() || tutorials.isTutorialDisplayed(step); });
    game().window().prepareFrame();
}

void Gallery::open(std::string_view route, InitObj input)
{
    if (route.ends_with("Alert"))
        Context::dispatch(OpenAlertEvent(route, {.initObj = std::move(input)}));
    else
        Context::dispatch(OpenPanelEvent(route, {.initObj = std::move(input)}));
    wait(TRANSITION);
    if (panels().empty())
        throw std::runtime_error(fmt::format("{} did not open", route));
}

void Gallery::closePanels()
{
    Context::popUpManager().closeAllPanels();
    wait(TRANSITION);
}

void Gallery::takePanel(std::string_view name, std::string_view route, InitObj input)
{
    open(route, std::move(input));
    take(name);
    closePanels();
}

} // namespace lunaveil
