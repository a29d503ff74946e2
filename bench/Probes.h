#pragma once

#include "support/TempFolder.h"

#include <map>

namespace lunaveil::bench {

/// Runs the programs of bench/probes, each in a fresh process, the game on a returning player's data folder.
/// They need no display or speaker, but take those that SDL_VIDEODRIVER and SDL_AUDIODRIVER name.
class Probes {
public:
    /// All that a probe printed under each name. "ready" counts from the moment before its process was made.
    using Readings = std::map<std::string, std::vector<double>>;

    Probes();

    /// These throw when the probe fails.
    Readings bareWindow() const;
    Readings game(const std::string& script) const;

private:
    TempFolder _folder;
};

} // namespace lunaveil::bench
