/*
 * Turns events into pop-ups: `addRoute` stores a factory and a class test under a name and listens
 * for both event types of that name. The listeners build the options and hand them to
 * `createPanel`, which looks the route up and passes its factory to the pop-up manager. The
 * dispatcher is not owned and must outlive this object.
 */
#include "multi/controller/EventsMap.h"

#include "multi/controller/Context.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/OpenPanelEvent.h"

namespace lunaveil {
namespace {

constexpr Point ALERT_OFFSET{0, -50};

template <class OpenEvent>
PanelOptions optionsOf(const OpenEvent& event)
{
    // Leaves out `lockBackground`, which the panel listener adds itself; alerts keep the default
    // of `PanelOptions`.
    return {.transition = PopUpManager::PANEL_SLIDE_BOTTOM,
            .initObj = event.initObj,
            .offsets = event.offset,
            .centerOnScreen = event.centerOnScreen,
            .fitToScreen = event.fitToScreen};
}

} // namespace

EventsMap::EventsMap(EventDispatcher* dispatcher) : _dispatcher(dispatcher)
{
    if (!dispatcher)
        throw std::invalid_argument("EventsManager: Invalid dispatcher");
}

void EventsMap::addRoute(std::string_view name, Route route)
{
    // A name that was known already has its listeners, and they look the route up anew for each
    // event. Subscribing again would open two panels for one event.
    if (!_routes.insert_or_assign(std::string(name), std::move(route)).second)
        return;

    _dispatcher->on<OpenAlertEvent>(_scope, name, [this](OpenAlertEvent& event) {
        // Overwrites whatever offset the sender gave; this one alert type keeps its own.
        if (event.type() != OpenAlertEvent::AWARD_COIN_ALERT)
            event.offset = ALERT_OFFSET;
        createPanel(event.type(), optionsOf(event));
    });
    _dispatcher->on<OpenPanelEvent>(_scope, name, [this](OpenPanelEvent& event) {
        PanelOptions options = optionsOf(event);
        options.lockBackground = event.lockBackground;
        createPanel(event.type(), std::move(options));
    });
}

Ref<Panel> EventsMap::createPanel(std::string_view name, PanelOptions options)
{
    const auto route = _routes.find(name);
    if (route == _routes.end())
        return nullptr;
    return Context::popUpManager().createPanel(route->second.make, std::move(options));
}

void EventsMap::openAlertOnce(std::string_view name, InitObj input)
{
    // The test is by class, so an open alert also blocks another name routed to the same class.
    // The input is dropped then.
    if (!getPanel(name))
        _dispatcher->dispatchEvent(OpenAlertEvent(name, {.initObj = std::move(input)}));
}

Ref<Panel> EventsMap::getPanel(std::string_view name) const
{
    for (const Ref<Panel>& panel : Context::popUpManager().panels()) {
        if (isPanel(*panel, name))
            return panel;
    }
    return nullptr;
}

bool EventsMap::isPanel(const Panel& panel, std::string_view name) const
{
    const auto route = _routes.find(name);
    return route != _routes.end() && route->second.matches(panel);
}

} // namespace lunaveil
