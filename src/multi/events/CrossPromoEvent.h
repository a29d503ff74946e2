#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

/// Announces that the list of promoted games is in.
class CrossPromoEvent : public GenericEvent<> {
public:
    static constexpr std::string_view CROSS_PROMO_DATA_LOADED = "crossPromoDataLoaded";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
