/*
 * Gathers quads into batches and lets one move ahead of others only where they do not overlap. A
 * grid over the target remembers the latest batch in each cell; `add` takes the highest of these
 * under the quad's box, and `batchFor` looks for a matching batch from there on. `reset` must come
 * before `add`, since it sets the size that cells are computed from.
 */
#include "platform/display/render/DrawList.h"

#include "platform/display/render/Surface.h"

namespace lunaveil {

void DrawList::reset(int width, int height)
{
    _width = width;
    _height = height;
    _covered = false;
    _recolorings.clear();
    dropBatches();
}

void DrawList::cover()
{
    _covered = true;
    dropBatches();
}

void DrawList::dropBatches()
{
    // Batches stay in the vector and their quads keep their capacity for the next use.
    for (size_t i = 0; i < _used; ++i) {
        _batches[i].keptAlive = nullptr;
        _batches[i].quads.clear();
    }
    _used = 0;
    _latest.fill(0);
}

void DrawList::add(const DrawState& state, const QuadVertices& quad, const Rect& box)
{
    const auto cell = [](float pixel, int length, int cells) {
        // On a target 1280 wide, pixel 640 falls in column 64. What lies outside counts towards
        // the edge cells.
        return static_cast<int>(std::clamp(pixel * cells / length, 0.f, cells - 1.f));
    };
    const int left = cell(box.x, _width, GRID_COLUMNS);
    const int columns = cell(box.right(), _width, GRID_COLUMNS) - left + 1;
    uint16_t* const firstRow = &_latest[cell(box.y, _height, GRID_ROWS) * GRID_COLUMNS + left];
    uint16_t* const lastRow = &_latest[cell(box.bottom(), _height, GRID_ROWS) * GRID_COLUMNS + left];

    uint16_t earliest = 0;
    for (ptrdiff_t row = 0; row <= lastRow - firstRow; row += GRID_COLUMNS)
        earliest = std::max(earliest, *std::max_element(firstRow + row, firstRow + row + columns));
    const size_t index = batchFor(state, earliest);
    for (ptrdiff_t row = 0; row <= lastRow - firstRow; row += GRID_COLUMNS)
        std::fill_n(firstRow + row, columns, static_cast<uint16_t>(index));

    Batch& batch = _batches[index];
    batch.quads.push_back(quad);
    batch.tinted |= (quad[0].color & quad[1].color & quad[2].color & quad[3].color) != WHITE;
}

size_t DrawList::batchFor(const DrawState& state, size_t earliest)
{
    // The batch at `earliest` itself will do, because quads within a batch keep their order.
    for (size_t i = earliest; i < _used; ++i)
        if (_batches[i].state == state && _batches[i].quads.size() < MAX_BATCH_QUADS)
            return i;

    if (_used == _batches.size())
        _batches.emplace_back();
    Batch& batch = _batches[_used];
    batch.state = state;
    batch.keptAlive = state.surface ? state.surface->shared_from_this() : nullptr;
    // Cleared here because `dropBatches` leaves the flag as it was.
    batch.tinted = false;
    return _used++;
}

uint16_t DrawList::intern(const ColorMatrix& matrix)
{
    // Equal matrices get the same number, so that their states compare equal and can share a
    // batch. The 1 added keeps 0 free for no recolouring.
    const auto index = std::ranges::find(_recolorings, matrix) - _recolorings.begin();
    if (index == std::ssize(_recolorings))
        _recolorings.push_back(matrix);
    return static_cast<uint16_t>(index + 1);
}

} // namespace lunaveil
