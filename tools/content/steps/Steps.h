/*
 * Declares the steps that register the build's jobs, with the tables of atlases and bundles that
 * the graphics steps loop over. A new row there adds a job without further code.
 */
#pragma once

#include "content/Build.h"

#include <array>

namespace lunaveil::content {

// The name is the folder under `atlases` and the stem of both output files; the extension picks
// the image's format.
struct AtlasKind {
    std::string_view name;
    std::string_view extension;
    /// Pixels a unit.
    float scale;
};

inline constexpr std::array ATLASES = {AtlasKind{"startup", ".atf", 1.5}, AtlasKind{"common", ".atf", 2},
                                       AtlasKind{"portraits", ".atf", 2}, AtlasKind{"saloons", ".atf", 2},
                                       AtlasKind{"map", ".jpg", 1.5}};
// Each name is a folder under `clips` and, with .zip added, the archive made from it.
inline constexpr std::array<std::string_view, 5> BUNDLES = {"Loading", "Misc", "Map", "Game", "Streak"};

/// Hands the jobs of every step to the build.
void addAllSteps(Build& build);

void addAtlases(Build& build);
void addFlags(Build& build);
void addBackdrops(Build& build);
void addBundles(Build& build);
void addLoosePictures(Build& build);
void addFonts(Build& build);
void addMusic(Build& build);
void addSoundLibrary(Build& build);
void addGameData(Build& build);
void addServerData(Build& build);

} // namespace lunaveil::content
