#pragma once

#include "platform/display/Filters.h"
#include "platform/display/render/Effects.h"

namespace lunaveil {

class Painter;
class Surface;

/// The filters of one display object, with the masks that they made of its silhouette.
class FilterStack {
public:
    FilterStack(DisplayObject& carrier, Filters filters);
    ~FilterStack();
    FilterStack(const FilterStack&) = delete;
    FilterStack& operator=(const FilterStack&) = delete;

    const Filters& filters() const { return _filters; }
    const std::vector<EffectLayer>& layers() const { return _layers; }
    ColorMatrix colorMatrix() const;

    void paintLayers(Painter& painter, EffectLayer::Kind kind);
    void discardMasks() { _masks.clear(); }

private:
    struct PlacedMask {
        Ref<Surface> surface;
        Point at;
    };

    void renderMasks(const Painter& painter);

    DisplayObject& _carrier;
    Filters _filters;
    std::vector<EffectLayer> _layers;
    std::vector<PlacedMask> _masks;
    /// Pixels per unit.
    float _maskScale = 1;
};

} // namespace lunaveil
