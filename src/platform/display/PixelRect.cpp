/*
 * Cuts and combines rectangles of whole pixels, and copies such parts of bitmaps row by row at
 * four bytes a pixel.
 */
#include "platform/display/PixelRect.h"

#include <algorithm>
#include <cstring>

namespace lunaveil {

PixelRect PixelRect::intersection(const PixelRect& other) const
{
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const PixelRect common{left, top, std::min(right(), other.right()) - left,
                           std::min(bottom(), other.bottom()) - top};
    // Rectangles that merely touch have nothing in common: {0, 0, 10, 10} and {10, 0, 5, 5} give a
    // width of 0, and so the zero rectangle.
    return common.width > 0 && common.height > 0 ? common : PixelRect{};
}

void cropBitmap(Bitmap& bitmap, const PixelRect& part)
{
    if (part == PixelRect::of(bitmap))
        return;
    const size_t rowBytes = static_cast<size_t>(part.width) * 4;
    // Rows move towards the start of the same buffer, so going from top to bottom overwrites no
    // row that is still to be read.
    for (int row = 0; row < part.height; ++row)
        std::memmove(bitmap.pixels.data() + row * rowBytes, bitmap.at(part.x, part.y + row), rowBytes);
    bitmap.width = part.width;
    bitmap.height = part.height;
    bitmap.pixels.resize(part.pixels() * 4);
}

void pasteBitmap(Bitmap& target, const Bitmap& source, int x, int y)
{
    // Pasting at x = -3 starts at target column 0 and source column 3.
    const PixelRect common = PixelRect::of(target).intersection(PixelRect::of(source).moved(x, y));
    for (int row = common.y; row < common.bottom(); ++row)
        std::memcpy(target.at(common.x, row), source.at(common.x - x, row - y), static_cast<size_t>(common.width) * 4);
}

} // namespace lunaveil
