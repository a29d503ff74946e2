#pragma once

#include "platform/display/DisplayObject.h"

#include <span>

namespace lunaveil {

class Surface;

struct Vertex {
    /// In pixels of the target, from its top left.
    Point position;
    Point texCoord;
    /// Premultiplied red, green, blue and alpha, from the lowest byte up.
    uint32_t color;
};

/// Top left, top right, bottom left, bottom right.
using QuadVertices = std::array<Vertex, 4>;

/// All that quads must share to be drawn in one call.
struct DrawState {
    /// Null for plain colour.
    Surface* surface = nullptr;
    BlendMode blendMode = BlendMode::normal;
    /// Drawn without blending.
    bool opaque = false;
    /// 0, or what `DrawList::intern` gave.
    uint16_t recoloring = 0;
    /// Empty for none.
    Rect scissor;

    friend bool operator==(const DrawState&, const DrawState&) = default;
};

/// The quads of one frame, sorted into as few batches as their overlaps allow: a quad joins an earlier batch of
/// its kind unless something drawn since lies under it. Texts and sprites can thus alternate in the tree for free.
/// A list that is used again allocates nothing.
class DrawList {
public:
    static constexpr uint32_t WHITE = 0xFFFFFFFF;
    /// Mesa's software renderer cuts a call of over 1024 indices in the middle of a quad, and then no longer sees
    /// rectangles, which it draws much faster than triangles.
    static constexpr size_t MAX_BATCH_QUADS = 170;

    struct Batch {
        DrawState state;
        Ref<Surface> keptAlive;
        /// Whether any vertex is not plain white.
        bool tinted = false;
        std::vector<QuadVertices> quads;
    };

    /// Empties the list and sets the size of its target.
    void reset(int width, int height);
    /// `box` holds all the pixels that the quad touches.
    void add(const DrawState& state, const QuadVertices& quad, const Rect& box);
    /// Drops all quads so far: the caller is about to add an opaque one that fills the target.
    void cover();
    /// Lets go of all quads and of their surfaces.
    void dropBatches();
    uint16_t intern(const ColorMatrix& matrix);

    int width() const { return _width; }
    int height() const { return _height; }
    bool isCovered() const { return _covered; }
    std::span<const Batch> batches() const { return {_batches.data(), _used}; }
    const ColorMatrix& recoloring(uint16_t id) const { return _recolorings[id - 1]; }

private:
    static constexpr int GRID_COLUMNS = 128;
    static constexpr int GRID_ROWS = 72;

    size_t batchFor(const DrawState& state, size_t earliest);

    int _width = 0;
    int _height = 0;
    bool _covered = false;
    std::vector<Batch> _batches;
    size_t _used = 0;
    std::vector<ColorMatrix> _recolorings;
    /// For each cell of a grid over the target, the latest batch that touches it.
    std::array<uint16_t, GRID_COLUMNS * GRID_ROWS> _latest{};
};

} // namespace lunaveil
