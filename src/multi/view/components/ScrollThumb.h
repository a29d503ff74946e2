#pragma once

#include "core/managers/LayoutManager.h"
#include "core/ui/View.h"
#include "platform/controls/SliceImage.h"

namespace lunaveil {

/// The thumb of the floating scroll bar of the game's lists.
inline Ref<SliceImage> createScrollThumb()
{
    const Value cuts = LayoutManager::require("ScrollBarPointer");
    return make<ThreeSliceImage>(View::texture("panels/scrollerPointer"), cuts[0].toFloat(), cuts[1].toFloat(),
                                 ThreeSliceImage::Direction::vertical);
}

} // namespace lunaveil
