/*
 * Lays a cover and an animation over the stage, building both at the first show and keeping them
 * for the next one after hide.
 */
#include "multi/view/components/LoadingIndicator.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "multi/controller/Context.h"
#include "platform/clips/Clip.h"
#include "platform/display/Quad.h"

namespace lunaveil {

void LoadingIndicator::show()
{
    // While the animation is not available _shown stays false, so a later call tries again.
    if (_shown || !Context::assetsManager().hasGAFAnimation("Loading"))
        return;
    if (!_cover)
        createChildren();
    arrange();
    Context::layersManager().addChild(refTo(this), LayersManager::TOP_LAYER);
    if (_clip)
        _clip->play();
    _shown = true;
}

void LoadingIndicator::hide()
{
    // Tests and clears the flag in one step, so hiding twice does nothing.
    if (!std::exchange(_shown, false))
        return;
    removeFromParent();
    if (_clip)
        _clip->stop();
}

void LoadingIndicator::createChildren()
{
    // The size of 1 by 1 is provisional, as arrange stretches it. Added first, the cover lies
    // beneath the clip.
    _cover = addChild(make<Quad>(1, 1, LayoutManager::ask("LoadingIndicator.cover").toInt()));
    _clip = addChild(Context::assetsManager().createGAFAnimation("Loading"));
    Context::dispatcher().on(scope(), ScreenEvent::RESIZE, [this] { arrange(); });
}

void LoadingIndicator::arrange()
{
    _cover->setNaturalSize(AlignUtil::stageRect().size());
    if (_clip)
        AlignUtil::centerMiddle(AlignUtil::stageRect(), _clip);
}

} // namespace lunaveil
