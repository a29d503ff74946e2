#pragma once

#include "platform/display/Bitmap.h"

#include <compare>

namespace lunaveil {

/// A part of a picture, in whole pixels.
struct PixelRect {
    static PixelRect of(const Bitmap& bitmap) { return {0, 0, bitmap.width, bitmap.height}; }

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    size_t pixels() const { return static_cast<size_t>(width) * height; }
    PixelRect moved(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    PixelRect intersection(const PixelRect& other) const;

    friend auto operator<=>(const PixelRect&, const PixelRect&) = default;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Keeps only `part`, which must lie within the bitmap.
void cropBitmap(Bitmap& bitmap, const PixelRect& part);
/// Replaces pixels of `target` by those of `source`, whose top left goes to (x, y).
void pasteBitmap(Bitmap& target, const Bitmap& source, int x, int y);

} // namespace lunaveil
