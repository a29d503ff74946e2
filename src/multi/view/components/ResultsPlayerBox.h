#pragma once

#include "core/ui/View.h"

namespace lunaveil {

struct PlayerResult;

/// One player's card on an end panel: photo, name, score, and whether they won.
class ResultsPlayerBox : public View {
public:
    explicit ResultsPlayerBox(const PlayerResult& result);
};

} // namespace lunaveil
