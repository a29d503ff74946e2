#pragma once

#include "platform/base/Ref.h"
#include "platform/display/Bitmap.h"

#include <array>

namespace lunaveil {

class DisplayObject;
struct EffectLayer;

/// Changes the look of the display objects that carry it; several may share one.
class Filter {
public:
    Filter() = default;
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;
    virtual ~Filter() = default;

    /// Adds what this filter derives from an object's silhouette.
    virtual void addLayers(std::vector<EffectLayer>&) const {}

protected:
    void invalidate();

private:
    friend class FilterStack;

    std::vector<DisplayObject*> _carriers;
};

using Filters = std::vector<Ref<Filter>>;

/// Three rows that give red, green and blue from red, green, blue and a constant; channels run from 0 to 1.
struct ColorMatrix {
    Color apply(Color color) const;

    /// Applies `inner` first, then `outer`.
    friend ColorMatrix operator*(const ColorMatrix& outer, const ColorMatrix& inner);
    friend bool operator==(const ColorMatrix&, const ColorMatrix&) = default;

    std::array<float, 12> cells{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};

/// Recolours an object. Adjustments run from -1 to 1, do nothing at 0, and accumulate until `reset`.
class ColorMatrixFilter : public Filter {
public:
    void adjustSaturation(float amount);
    void adjustBrightness(float amount);
    /// 1 is half a turn of the colour wheel.
    void adjustHue(float amount);
    void concat(const ColorMatrix& matrix);
    void reset();

    const ColorMatrix& matrix() const { return _matrix; }

private:
    ColorMatrix _matrix;
};

/// A blur is the width, in the object's units, of a box blur that runs `quality` times. The strength
/// multiplies the blurred silhouette, so a strong glow is an outline. Angles are degrees, clockwise from the right.
struct Glow {
    Color color = 0xFFFFFF;
    float alpha = 1;
    float blur = 3;
    float strength = 1;
    int quality = 1;
};

struct DropShadow {
    float distance = 2;
    float angle = 45;
    Color color = 0;
    float alpha = 1;
    float blur = 3;
    float strength = 1;
    int quality = 1;
};

struct Bevel {
    float distance = 3;
    float angle = 45;
    Color highlightColor = 0xFFFFFF;
    float highlightAlpha = 1;
    Color shadowColor = 0;
    float shadowAlpha = 1;
    float blur = 4;
    float strength = 1;
    int quality = 1;
};

/// A filter with fixed settings that works on the silhouette. Its result is kept until the object's content changes.
template <class Settings>
class SilhouetteFilter : public Filter {
public:
    explicit SilhouetteFilter(const Settings& settings = {}) : _settings(settings) {}

    const Settings& settings() const { return _settings; }
    void addLayers(std::vector<EffectLayer>& layers) const override { addEffectLayers(_settings, layers); }

private:
    Settings _settings;
};

void addEffectLayers(const Glow& glow, std::vector<EffectLayer>& layers);
void addEffectLayers(const DropShadow& shadow, std::vector<EffectLayer>& layers);
void addEffectLayers(const Bevel& bevel, std::vector<EffectLayer>& layers);

using GlowFilter = SilhouetteFilter<Glow>;
using DropShadowFilter = SilhouetteFilter<DropShadow>;
using BevelFilter = SilhouetteFilter<Bevel>;

} // namespace lunaveil
