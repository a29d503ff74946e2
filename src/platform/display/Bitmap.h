#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lunaveil {

/// 0xRRGGBB.
using Color = uint32_t;

/// Pixels in main memory: red, green, blue and alpha bytes, premultiplied, top row first, without padding.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height, Color color = 0, float alpha = 0);

    uint8_t* at(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    Color colorAt(int x, int y) const;
    bool isOpaque() const;
    /// For pixels that come from, or go to, a world of straight alpha.
    void premultiply();
    Bitmap unpremultiplied() const;

    int width = 0;
    int height = 0;
    /// Pixels per stage unit.
    float scale = 1;
    std::vector<uint8_t> pixels;
};

} // namespace lunaveil
