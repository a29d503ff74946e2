#pragma once

#include "core/ui/View.h"

namespace lunaveil {

struct Prizes;

/// What a game has paid, a row for each kind of prize. A prize that is absent leaves its row's place empty.
class PrizesBox : public View {
public:
    explicit PrizesBox(const Prizes& prizes);
};

} // namespace lunaveil
