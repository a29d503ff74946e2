#pragma once

#include "content/art/Bundle.h"

namespace lunaveil::content {

/// Pictures with their captions.
using Exhibits = std::vector<std::pair<std::string, Canvas>>;

/// Lays pictures out in rows on a dark ground, each over its caption.
Canvas contactSheet(const Exhibits& exhibits);

/// Evenly spaced frames of a clip, all seen through the same window, in which a cross marks the origin.
Exhibits clipFrames(const Bundle& bundle, const Timeline& clip, int count, double zoom);

} // namespace lunaveil::content
