/*
 * Rasterizes white shapes from a function that tells how far a point lies outside the outline.
 * Both shapes are symmetric, so one quarter is computed and mirrored, and the image is then set to
 * the size asked for.
 */
#include "platform/display/Shapes.h"

#include <cstring>

namespace lunaveil::shapes {

namespace {

constexpr float MAX_SIDE = 2048;

/// `outside` gives how far a point lies beyond the outline; the point is measured from the centre, and never negative.
template <class F>
Ref<Image> rasterize(float width, float height, F outside)
{
    // Written as a negation so that NaN also ends here.
    if (!(width > 0 && height > 0))
        return make<Image>();
    // Larger shapes are drawn smaller and stretched: 4096 by 1024 gets a bitmap of 2048 by 512.
    const float scale = std::min(1.f, MAX_SIDE / std::max(width, height));
    Bitmap bitmap(static_cast<int>(std::ceil(width * scale)), static_cast<int>(std::ceil(height * scale)));
    const Point step{width / bitmap.width, height / bitmap.height};

    for (int top = 0, bottom = bitmap.height - 1; top <= bottom; ++top, --bottom) {
        for (int left = 0, right = bitmap.width - 1; left <= right; ++left, --right) {
            // Half the gap between mirrored pixels is their distance from the centre: in a row of
            // 4, columns 0 and 3 lie 1.5 steps out.
            const float distance = outside(Point{(right - left) * step.x / 2, (bottom - top) * step.y / 2}) * scale;
            if (distance <= -0.5f) {
                std::memset(bitmap.at(left, top), 0xFF, (right - left + 1) * 4);
                break;
            }
            // Coverage falls from full to none across one pixel: a distance of 0 gives 127, and
            // 0.5 gives 0. All four channels get it, which is white premultiplied by alpha.
            const auto coverage = static_cast<int>(std::max(0.5f - distance, 0.f) * 255);
            std::memset(bitmap.at(left, top), coverage, 4);
            std::memset(bitmap.at(right, top), coverage, 4);
        }
        std::memmove(bitmap.at(0, bottom), bitmap.at(0, top), bitmap.width * 4);
    }

    auto image = make<Image>(Texture::fromBitmap(std::move(bitmap)));
    image->setNaturalSize({width, height});
    return image;
}

} // namespace

Ref<Image> ellipse(float width, float height)
{
    return rasterize(width, height, [a = width / 2, b = height / 2](Point p) {
        // `level` is 1 on the outline, and dividing by the slope turns it into an approximate
        // distance. With a = 10, the point (11, 0) gives 1.1 * 0.1 / 0.11 = 1. At the centre the
        // slope is 0, hence the separate case.
        const float level = std::hypot(p.x / a, p.y / b);
        const float slope = std::hypot(p.x / (a * a), p.y / (b * b));
        return slope > 0 ? level * (level - 1) / slope : -std::min(a, b);
    });
}

Ref<Image> roundRect(float width, float height, float radius)
{
    radius = std::max(0.f, std::min({radius, width / 2, height / 2}));
    return rasterize(width, height, [radius, corner = Point{width / 2 - radius, height / 2 - radius}](Point p) {
        // Past the corner's centre both ways the arc counts, elsewhere the nearer straight edge.
        const Point beyond = p - corner;
        return (beyond.x > 0 && beyond.y > 0 ? beyond.length() : std::max(beyond.x, beyond.y)) - radius;
    });
}

} // namespace lunaveil::shapes
