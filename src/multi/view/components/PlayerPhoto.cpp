/*
 * Shows a placeholder picture in a layout rectangle and asks the assets manager to replace it.
 */
#include "multi/view/components/PlayerPhoto.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/ui/View.h"
#include "core/utils/AlignUtil.h"
#include "multi/controller/Context.h"

namespace lunaveil {

PlayerPhoto::PlayerPhoto(std::string_view layoutKey) : Image(View::texture("anonymous"))
{
    setName(layoutKey);
    AlignUtil::fit(LayoutManager::askRectangle(layoutKey), this, false);
}

void PlayerPhoto::load(std::string_view photoPath)
{
    // Back to the placeholder first, or a reused view would keep the previous player's face while
    // the new photo loads.
    setTexture(View::texture("anonymous"));
    Context::assetsManager().loadPhoto(photoPath, refTo(this));
}

} // namespace lunaveil
