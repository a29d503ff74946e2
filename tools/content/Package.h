#pragma once

#include "content/Sources.h"

#include <set>

namespace lunaveil::content {

/// The compiled content as the game and the server will find it, for the checks that no single step can make.
struct Package {
    Value gameData;
    Value serverData;
    /// The paths of its files and the names of its atlas pictures.
    std::set<std::string> names;

    static Package read(const Path& assets);

    /// Throws ContentError, naming a source in `content`, for a setting that is missing, misspelt or of the wrong
    /// kind, and for anything that one source promises and another lacks.
    void check(const Path& content) const;
};

} // namespace lunaveil::content
