#pragma once

#include "core/managers/PopUpManager.h"

namespace lunaveil {

/// Opens panels and alerts by name, so that a sender needs to know neither their classes nor the pop-up manager.
/// Which class a name stands for is said in multi/wiring; a name without one opens nothing.
class EventsMap {
public:
    /// Throws `std::invalid_argument` without a dispatcher.
    explicit EventsMap(EventDispatcher* dispatcher);

    /// From now on an `OpenPanelEvent` or `OpenAlertEvent` of this type opens a `T`.
    template <std::derived_from<Panel> T>
    void route(std::string_view name)
    {
        addRoute(name, {[] { return make<T>(); }, [](const Panel& panel) { return typeid(panel) == typeid(T); }});
    }

    /// Straight through the pop-up manager, with the caller's own options.
    Ref<Panel> createPanel(std::string_view name, PanelOptions options);
    /// Sends the alert's event unless one of its class is open.
    void openAlertOnce(std::string_view name, InitObj input = {});

    /// The oldest of that name that the pop-up manager lists, or null.
    Ref<Panel> getPanel(std::string_view name) const;
    bool isPanel(const Panel& panel, std::string_view name) const;

    struct Route {
        PanelFactory make;
        std::function<bool(const Panel&)> matches;
    };
    void addRoute(std::string_view name, Route route);

private:
    EventDispatcher* _dispatcher;
    TextMap<Route> _routes;
    Scope _scope;
};

} // namespace lunaveil
