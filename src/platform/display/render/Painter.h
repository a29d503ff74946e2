#pragma once

#include "platform/display/Texture.h"
#include "platform/display/render/DrawList.h"

namespace lunaveil {

class Renderer;

struct PainterOptions {
    /// Needed for the silhouette filters of anything but text, which are left out without one.
    Renderer* renderer = nullptr;
    /// Softens the edges of turned quads that have no transparent rim of their own.
    bool feather = false;
    /// The result is kept, so it is worth the best quality at once.
    bool once = false;
    /// Keeps what an opaque quad over the whole target hides, for a list that only tells what the tree shows.
    bool underCovers = false;
};

/// Turns display objects into the quads of a draw list. It carries what an object inherits from its parents
/// (transform, opacity, blend mode, recolouring, clipping) and knows nothing of GL.
class Painter {
public:
    Painter(DrawList& list, const PainterOptions& options);

    /// Sets the transform into pixels and the pixels that may be painted.
    void setView(const Matrix& view, const Rect& area);

    /// Draws an object under the current state, which is the same again afterwards.
    void draw(DisplayObject& object);
    /// Narrows the clipping until the current object is done. False when nothing is left.
    bool clip(const Rect& local);

    void fill(const Rect& target, Color color);
    /// Stretches `source`, in the texture's units, over `target`. A negative side of `source` mirrors it.
    void drawTexture(const Texture& texture, const Rect& target, const Rect& source, Color tint);
    /// Draws `cell` of a mask with its top left at `at`; `toPixels` stands in for the current transform.
    void drawMask(Surface& mask, const Rect& cell, Point at, const Matrix& toPixels, Color color, float alpha);

    /// From the current object's coordinates to pixels.
    const Matrix& matrix() const { return _state.matrix; }
    /// Pixels per unit, of the current object and of the view.
    float scale() const;
    float viewScale() const { return _viewScale; }
    bool isOnScreen(const Rect& local) const { return _state.matrix.apply(local).intersects(_state.clip); }
    const PainterOptions& options() const { return _options; }

    /// For what was drawn in a hurry, and will look better if it is still the same a frame later.
    void requestAnotherFrame() { _wantsAnotherFrame = true; }
    bool wantsAnotherFrame() const { return _wantsAnotherFrame; }

private:
    struct State {
        Matrix matrix;
        Rect clip;
        float alpha = 1;
        BlendMode blendMode = BlendMode::normal;
        uint16_t recoloring = 0;
    };

    void drawFiltered(DisplayObject& object);
    uint32_t vertexColor(Color color, float alpha) const;
    Color recolored(Color color) const;
    void addQuad(DrawState state, const Matrix& matrix, Rect target, Rect cell, uint32_t color);
    void addFeathered(DrawState state, QuadVertices quad, const Rect& box);

    DrawList& _list;
    PainterOptions _options;
    State _state;
    float _viewScale = 1;
    bool _wantsAnotherFrame = false;
};

} // namespace lunaveil
