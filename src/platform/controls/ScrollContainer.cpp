/*
 * Measures the content's far edge along the scrolling direction as its length.
 */
#include "platform/controls/ScrollContainer.h"

namespace lunaveil {

void ScrollContainer::layOut()
{
    const Rect box = content().localBounds();
    _length = along({box.right(), box.bottom()});
    updateExtent();
}

} // namespace lunaveil
