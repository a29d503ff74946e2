#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

class Panel;

struct PanelEventFields {
    /// Null on the two transition events, whose target is the panel.
    Ref<Panel> panel;
};

/// The life of a panel. `PANEL_OPENED` and `PANEL_CLOSED` go on the dispatcher, the others on the panel.
class PanelEvent : public GenericEvent<PanelEventFields> {
public:
    static constexpr std::string_view ON_CREATE = "onPanelCreate";
    static constexpr std::string_view ON_CONTENT_READY = "onContentReady";
    static constexpr std::string_view ON_CLOSE = "onPanelClose";
    static constexpr std::string_view ON_OPEN_TRANSITION_COMPLETE = "onOpenTransitionComplete";
    static constexpr std::string_view ON_CLOSE_TRANSITION_START = "onCloseTransitionStart";
    static constexpr std::string_view PANEL_OPENED = "panelOpened";
    static constexpr std::string_view PANEL_CLOSED = "panelClosed";
    static constexpr std::string_view ON_STAGE_RESIZE = "onStageResize";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
