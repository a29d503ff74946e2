#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

/// Which button of a generic alert was pressed; sent on the alert just before it closes.
class AlertEvent : public GenericEvent<> {
public:
    static constexpr std::string_view ON_OK = "onOk";
    static constexpr std::string_view ON_CANCEL = "onCancel";
    static constexpr std::string_view ON_YES = "onYes";
    static constexpr std::string_view ON_NO = "onNo";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
