#pragma once

#include "platform/display/Image.h"

/// White, smooth-edged shapes with their origin at the top left; `setColor` tints them.
namespace lunaveil::shapes {

Ref<Image> ellipse(float width, float height);
Ref<Image> roundRect(float width, float height, float radius);

} // namespace lunaveil::shapes
