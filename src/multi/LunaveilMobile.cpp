/*
 * Puts the splash picture over the game while it loads on phones and tablets. The base class calls
 * showPreloading() from its resize handling, first during init() and again whenever the window
 * changes size.
 */
#include "multi/LunaveilMobile.h"

#include "core/utils/AlignUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "platform/base/Diagnostics.h"
#include "platform/display/Image.h"
#include "platform/display/Window.h"

namespace lunaveil {
namespace {

Ref<Texture> loadSplash()
{
    try {
        return Texture::fromFile(SetupMap::START_PARAMETERS.packageFolder / LunaveilMobile::SplashScreen);
    } catch (const std::runtime_error& error) {
        problems::report(std::string("No splash picture: ") + error.what());
        return nullptr;
    }
}

} // namespace

void LunaveilMobile::init(const StartParameters& parameters)
{
    // Comes before the base init, which builds the game tree.
    Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
    GameBase::init(parameters);
}

void LunaveilMobile::showPreloading()
{
    if (!_preloadingNeeded)
        return;
    // Loaded once: later resizes only place the same image anew, even if loading gave no texture.
    if (!_preloading)
        _preloading = make<Image>(loadSplash());

    // A viewport 1500 wide over a stage 1000 wide gives 1.5.
    _preloading->setScaleX(_viewPort.width / static_cast<float>(AlignUtil::STAGE_WIDTH));
    _preloading->setScaleY(_viewPort.height / static_cast<float>(AlignUtil::STAGE_HEIGHT));
    _preloading->setPosition(_viewPort.center() - Point{_preloading->width(), _preloading->height()} * 0.5f);
    _window.overlay().addChild(_preloading);
}

} // namespace lunaveil
