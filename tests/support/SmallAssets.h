#pragma once

#include "platform/base/Files.h"

namespace lunaveil {

/// Writes the two packaged files that a server reads, with numbers that are easy to reckon with and that no
/// tuning of the game will change. Its one layout has three gold cards, of which slot 2 lies under slot 1.
void writeSmallAssets(const files::Path& folder, int duelCooldown = 100);

} // namespace lunaveil
