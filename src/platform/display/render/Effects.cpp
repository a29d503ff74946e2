/*
 * Derives one coverage mask for each effect layer from an object's silhouette. `renderEffects`
 * pads the silhouette by what all layers together can reach, then passes the same plane to
 * `renderLayer` in order. A halo is merged into that plane, which is how later layers come to see
 * it. Coverage is a float in between and a byte at both ends.
 */
#include "platform/display/render/Effects.h"

namespace lunaveil {

namespace {

/// Keeps an absurd blur or distance from asking for an absurd amount of memory.
constexpr float MAX_REACH = 128;

/// A single box blur leaves square corners, so it is split into two narrower ones of the same spread.
struct Blur {
    // The variance of a box blur grows with the square of its width and adds up over passes, so
    // the width shrinks by the root of the ratio. A blur of 8 with quality 1 at scale 1 becomes
    // two passes of radius 8 * sqrt(1 / 2) / 2, about 2.83.
    Blur(const EffectLayer& layer, float scale)
        : passes(std::clamp(layer.quality, 2, 3)),
          radius(std::min(layer.blur * scale * std::sqrt(std::max(layer.quality, 1) / float(passes)) / 2, MAX_REACH))
    {
    }

    // A window of radius 0.5 is just the pixel itself and reaches nothing. A radius of 2.83
    // reaches 3 pixels a pass, 6 in two passes.
    int reach() const { return passes * static_cast<int>(std::ceil(std::max(radius - 0.5f, 0.f))); }

    // Must stay declared before `radius`, whose initializer reads it.
    int passes;
    float radius;
};

struct Shift {
    Shift(const EffectLayer& layer, float scale) : x(pixels(layer.offset.x * scale)), y(pixels(layer.offset.y * scale))
    {
    }

    // Whole pixels, so that a shifted plane can be read without interpolation.
    static int pixels(float length) { return static_cast<int>(std::lround(std::clamp(length, -MAX_REACH, MAX_REACH))); }
    int reach() const { return std::max(std::abs(x), std::abs(y)); }

    int x;
    int y;
};

/// Coverage from 0 to 1.
struct Plane {
    float at(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0 : values[y * width + x]; }

    /// Averages each row over a window of twice `radius`, which need not be whole, and swaps rows and columns.
    Plane smearedAndTurned(float radius) const
    {
        Plane turned{height, width, std::vector<float>(values.size())};
        // `sums[i]` is the total of the values before pixel i. The extra last entry repeats the
        // full total, so that an edge at `width` can still read the entry after it.
        std::vector<float> sums(width + 2);
        const auto sumUpTo = [&](float edge) {
            edge = std::clamp(edge, 0.f, static_cast<float>(width));
            const int whole = static_cast<int>(edge);
            // Takes a share of the pixel that the edge cuts. For the row 0, 1, 0 and radius 1, the
            // middle window runs from 0.5 to 2.5 and averages to 1 / 2.
            return sums[whole] + (edge - whole) * (sums[whole + 1] - sums[whole]);
        };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x <= width; ++x)
                sums[x + 1] = sums[x] + at(x, y);
            // Divides by the full window even at the border, as if there were empty pixels beyond
            // it.
            for (int x = 0; x < width; ++x)
                turned.values[x * height + y] =
                    (sumUpTo(x + 0.5f + radius) - sumUpTo(x + 0.5f - radius)) / (2 * radius);
        }
        return turned;
    }

    Plane blurred(const Blur& blur) const
    {
        Plane result = *this;
        // Each pass turns the plane twice, once for rows and once for columns, so it ends upright.
        // Without any reach the loop is skipped, which also avoids dividing by a radius of 0.
        if (blur.reach() > 0)
            for (int pass = 0; pass < 2 * blur.passes; ++pass)
                result = result.smearedAndTurned(blur.radius);
        return result;
    }

    int width;
    int height;
    std::vector<float> values;
};

Plane padded(const Mask& mask, int margin)
{
    Plane plane{mask.width + 2 * margin, mask.height + 2 * margin};
    plane.values.resize(static_cast<size_t>(plane.width) * plane.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            plane.values[(y + margin) * plane.width + x + margin] = mask.coverage[y * mask.width + x] / 255.f;
    return plane;
}

/// A halo also becomes part of `shape`.
std::vector<uint8_t> renderLayer(Plane& shape, const EffectLayer& layer, float scale)
{
    // A separate copy, so the changes to `shape` below do not feed back into this layer.
    const Plane soft = shape.blurred({layer, scale});
    const Shift shift(layer, scale);
    const auto strengthened = [&](float value) { return std::clamp(value * layer.strength, 0.f, 1.f); };

    std::vector<uint8_t> coverage(shape.values.size());
    for (int y = 0, i = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x, ++i) {
            const float behind = soft.at(x - shift.x, y - shift.y);
            float value;
            if (layer.kind == EffectLayer::Kind::halo) {
                value = strengthened(behind);
                // Lays the halo under what is there: 0.5 with a halo of 0.5 at full alpha gives
                // 0.75.
                shape.values[i] += (1 - shape.values[i]) * value * layer.alpha;
            } else {
                // Positive where coverage rises towards the offset, which is at the opposite edge.
                // Multiplying by the shape keeps the rim inside it.
                value = strengthened(soft.at(x + shift.x, y + shift.y) - behind) * shape.values[i];
            }
            coverage[i] = static_cast<uint8_t>(value * 255 + 0.5f);
        }
    }
    return coverage;
}

} // namespace

Mask Mask::trimmed() const
{
    // The bounds start out inside out, so `right` stays at -1 when no pixel is covered.
    int left = width, right = -1, top = height, bottom = -1;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (coverage[row * width + column]) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = row;
            }
        }
    }
    if (right < 0)
        return {};

    // Columns 4 to 6 are 3 wide and get a width of 5 with the empty border.
    Mask result{x + left - 1, y + top - 1, right - left + 3, bottom - top + 3};
    result.coverage.resize(static_cast<size_t>(result.width) * result.height);
    for (int row = top; row <= bottom; ++row)
        std::copy_n(&coverage[row * width + left], right - left + 1,
                    &result.coverage[(row - top + 1) * result.width + 1]);
    return result;
}

std::vector<Mask> renderEffects(const Mask& silhouette, std::span<const EffectLayer> layers, float scale)
{
    if (layers.empty())
        return {};
    int margin = 0;
    // Reaches are added rather than compared, because each layer can spread the halo of the one
    // before.
    for (const EffectLayer& layer : layers)
        margin += Blur(layer, scale).reach() + Shift(layer, scale).reach();

    Plane shape = padded(silhouette, margin);
    std::vector<Mask> masks;
    for (const EffectLayer& layer : layers)
        masks.push_back(Mask{silhouette.x - margin, silhouette.y - margin, shape.width, shape.height,
                             renderLayer(shape, layer, scale)}
                            .trimmed());
    return masks;
}

} // namespace lunaveil
