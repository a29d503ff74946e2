#pragma once

#include "content/Cache.h"
#include "content/art/Canvas.h"
#include "platform/base/Geometry.h"

namespace lunaveil::content {

/// One picture of a source, expanded into plain SVG that needs nothing else. Measures are in stage units.
struct Picture {
    std::string name;
    Path file;
    Size size;
    Point origin;
    std::optional<Rect> grid;
    float detail = 1;
    std::string markup;

    /// The whole SVG document, for `scale` pixels a unit.
    std::string document(double scale) const;
    Canvas render(double scale) const;
    Canvas render(double scale, const Cache& cache) const;
};

/// The pictures of every SVG source in a folder. Throws ContentError, also for a name that is used twice.
std::vector<Picture> readPictures(const Path& folder, const Path& library);

} // namespace lunaveil::content
