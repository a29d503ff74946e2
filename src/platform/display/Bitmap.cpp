/*
 * Fills, inspects and converts pixels of four bytes each. Both alpha conversions share a loop that
 * skips opaque pixels, since at alpha 255 either formula returns the channel unchanged.
 * `premultiply` works in place and must run once, on straight pixels; `unpremultiplied` converts a
 * copy.
 */
#include "platform/display/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace lunaveil {

namespace {

/// Replaces each colour channel of the pixels that are not opaque by `convert(channel, alpha)`.
template <class F>
void convertTranslucent(std::vector<uint8_t>& pixels, F convert)
{
    uint8_t* const end = pixels.data() + pixels.size();
    for (uint8_t* pixel = pixels.data(); pixel != end; pixel += 4)
        if (pixel[3] != 0xFF)
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<uint8_t>(convert(pixel[channel], pixel[3]));
}

} // namespace

Bitmap::Bitmap(int width, int height, Color color, float alpha)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4)
{
    // The vector starts out zeroed, which is already transparent black.
    if (alpha <= 0 || pixels.empty())
        return;
    // Premultiplies and rounds to nearest: at alpha 0.5, 0xFF becomes 127.5 + 0.5 = 128.
    const auto channel = [&](Color value) { return static_cast<uint8_t>((value & 0xFF) * alpha + 0.5f); };
    const uint8_t pixel[]{channel(color >> 16), channel(color >> 8), channel(color), channel(0xFF)};
    for (int x = 0; x < width; ++x)
        std::memcpy(at(x, 0), pixel, sizeof pixel);
    for (int y = 1; y < height; ++y)
        std::memcpy(at(0, y), at(0, 0), width * sizeof pixel);
}

Color Bitmap::colorAt(int x, int y) const
{
    const uint8_t* pixel = at(x, y);
    return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
}

bool Bitmap::isOpaque() const
{
    const uint8_t* const bytes = pixels.data();
    for (size_t i = 3, end = pixels.size(); i < end; i += 4)
        if (bytes[i] != 0xFF)
            return false;
    return true;
}

void Bitmap::premultiply()
{
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    convertTranslucent(pixels, [](int channel, int alpha) { return (channel * alpha + 127) / 255; });
}

Bitmap Bitmap::unpremultiplied() const
{
    Bitmap straight = *this;
    convertTranslucent(straight.pixels, [](int channel, int alpha) {
        // Alpha 0 leaves no colour to recover and can't be divided by. The way back is not exact:
        // 100 at alpha 128 gives 25564 / 128 = 199, not 200. The cap serves channels greater than
        // their alpha.
        return alpha ? std::min((channel * 255 + alpha / 2) / alpha, 255) : 0;
    });
    return straight;
}

} // namespace lunaveil
