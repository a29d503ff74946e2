#pragma once

#include "content/Build.h"

namespace lunaveil::content {

/// Contact sheets, by which an author judges content without starting the game.
struct Previews {
    const Build& build;
    /// Pixels a unit.
    double zoom = 1;
    int frames = 12;

    /// The pictures of one SVG source, or the levels of one YAML source, whose names match `pattern`.
    void ofSource(const Path& source, const std::string& pattern, const Path& output) const;
    /// The clips of a bundle whose names match `pattern`.
    void ofClips(const std::string& bundle, const std::string& pattern, const Path& output) const;
    /// A sheet for every atlas, for the backdrops, the loose pictures, every saloon's levels and every clip.
    void ofEverything(const Path& folder) const;
};

} // namespace lunaveil::content
