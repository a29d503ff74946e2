/*
 * Turns filter settings into data for drawing: a colour matrix that adjustments build up, and
 * effect layers worked out from glow, shadow and bevel settings. Each adjustment makes a matrix of
 * its own and passes it to `concat`, which stacks it on the earlier ones and invalidates the
 * carriers. The `addEffectLayers` overloads only append to the caller's list.
 */
#include "platform/display/Filters.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/render/Effects.h"

#include <numbers>

namespace lunaveil {

namespace {

constexpr float LUMA[]{0.299f, 0.587f, 0.114f};

Point polar(float distance, float degrees)
{
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

/// An opacity above 1 can only show as more strength.
EffectLayer halo(Color color, float alpha, float blur, float strength, int quality, Point offset)
{
    // Alpha 1.5 with strength 2 becomes alpha 1 with strength 3; alpha 0.5 leaves the strength at
    // 2.
    return {EffectLayer::Kind::halo,
            color,
            std::clamp(alpha, 0.f, 1.f),
            blur,
            strength * std::max(alpha, 1.f),
            quality,
            offset};
}

ColorMatrix uniform(float factor, float constant)
{
    return {{factor, 0, 0, constant, 0, factor, 0, constant, 0, 0, factor, constant}};
}

} // namespace

void Filter::invalidate()
{
    for (DisplayObject* carrier : _carriers)
        carrier->invalidate();
}

ColorMatrix operator*(const ColorMatrix& outer, const ColorMatrix& inner)
{
    ColorMatrix product;
    for (size_t row = 0; row < 12; row += 4) {
        for (size_t column = 0; column < 4; ++column) {
            // Column 3 holds the constants, so it alone adds the outer one. Doubling after adding
            // 0.1 gives 2 * 0.1 + 0 = 0.2; the other order gives 0.1.
            float sum = column == 3 ? outer.cells[row + 3] : 0;
            for (size_t k = 0; k < 3; ++k)
                sum += outer.cells[row + k] * inner.cells[k * 4 + column];
            product.cells[row + column] = sum;
        }
    }
    return product;
}

Color ColorMatrix::apply(Color color) const
{
    Color result = 0;
    for (size_t row = 0; row < 12; row += 4) {
        // Constants run from 0 to 1 but the bytes to 255, hence the factor. The clamp keeps a
        // channel out of its neighbours' bits: with a constant of 0.5, 100 becomes 228 and 200
        // stops at 255.
        const float value = cells[row] * (color >> 16 & 0xFF) + cells[row + 1] * (color >> 8 & 0xFF) +
                            cells[row + 2] * (color & 0xFF) + cells[row + 3] * 255;
        result = result << 8 | static_cast<Color>(std::clamp(value + 0.5f, 0.f, 255.f));
    }
    return result;
}

void ColorMatrixFilter::adjustSaturation(float amount)
{
    // The luma weights sum to 1, so each row does too and greys stay put. At -1 every row becomes
    // the weights themselves, which leaves only grey.
    ColorMatrix matrix = uniform(1 + amount, 0);
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column)
            matrix.cells[row * 4 + column] -= amount * LUMA[column];
    concat(matrix);
}

void ColorMatrixFilter::adjustBrightness(float amount)
{
    concat(uniform(1, amount));
}

void ColorMatrixFilter::adjustHue(float amount)
{
    // Turns the colour cube about its grey diagonal, then gives each colour its old brightness back.
    const float angle = amount * std::numbers::pi_v<float>;
    const float spread = (1 - std::cos(angle)) / 3;
    const float twist = std::sin(angle) * std::numbers::inv_sqrt3_v<float>;
    // Indexed by row minus column, modulo 3. Half a turn gives about -1/3, 2/3 and 2/3, and the
    // sum is 1 at any angle.
    const float turn[]{std::cos(angle) + spread, spread + twist, spread - twist};

    ColorMatrix matrix;
    for (size_t column = 0; column < 3; ++column) {
        // The brightness that the turn takes from this column is added to all three rows, which
        // restores it exactly because the weights sum to 1.
        float lost = LUMA[column];
        for (size_t row = 0; row < 3; ++row)
            lost -= LUMA[row] * turn[(row + 3 - column) % 3];
        for (size_t row = 0; row < 3; ++row)
            matrix.cells[row * 4 + column] = turn[(row + 3 - column) % 3] + lost;
    }
    concat(matrix);
}

void ColorMatrixFilter::concat(const ColorMatrix& matrix)
{
    // On the left, so that the new matrix works on the result of the earlier ones.
    _matrix = matrix * _matrix;
    invalidate();
}

void ColorMatrixFilter::reset()
{
    _matrix = {};
    invalidate();
}

void addEffectLayers(const Glow& glow, std::vector<EffectLayer>& layers)
{
    layers.push_back(halo(glow.color, glow.alpha, glow.blur, glow.strength, glow.quality, {}));
}

void addEffectLayers(const DropShadow& shadow, std::vector<EffectLayer>& layers)
{
    layers.push_back(halo(shadow.color, shadow.alpha, shadow.blur, shadow.strength, shadow.quality,
                          polar(shadow.distance, shadow.angle)));
}

void addEffectLayers(const Bevel& bevel, std::vector<EffectLayer>& layers)
{
    // Unlike a halo, a rim gains no strength from an opacity above 1. The negated distance below
    // puts the shadow opposite the highlight.
    const auto addRim = [&](Color color, float alpha, float distance) {
        layers.push_back({EffectLayer::Kind::rim, color, std::clamp(alpha, 0.f, 1.f), bevel.blur, bevel.strength,
                          bevel.quality, polar(distance, bevel.angle)});
    };
    addRim(bevel.highlightColor, bevel.highlightAlpha, bevel.distance);
    addRim(bevel.shadowColor, bevel.shadowAlpha, -bevel.distance);
}

} // namespace lunaveil
