/*
 * Delivers events to registered listeners and carries bubbling ones up through the parents. The
 * dispatcher lists each Listener and the given Scope adopts it, so either side can end it;
 * onCancel then takes it off the list. dispatchEvent settles the path and calls invoke for one
 * dispatcher after another.
 */
#include "platform/base/EventDispatcher.h"

namespace lunaveil {
namespace {

thread_local size_t liveListeners = 0;

} // namespace

struct EventDispatcher::Listener : Registration {
    // A plain pointer, which stays valid because the dispatcher's destructor cancels its
    // listeners.
    EventDispatcher* dispatcher = nullptr;
    std::string type;
    std::function<void(Event&)> callback;

    void onCancel() override
    {
        --liveListeners;
        std::erase_if(dispatcher->_listeners, [this](const auto& listener) { return listener.get() == this; });
    }
};

EventDispatcher::~EventDispatcher()
{
    removeEventListeners();
}

Handle EventDispatcher::addEventListener(Scope& scope, std::string_view type, std::function<void(Event&)> callback)
{
    const auto listener = _listeners.emplace_back(make<Listener>());
    listener->dispatcher = this;
    listener->type = type;
    listener->callback = std::move(callback);
    ++liveListeners;
    return scope.adopt(listener);
}

bool EventDispatcher::hasEventListener(std::string_view type) const
{
    return std::ranges::any_of(_listeners, [&](const auto& listener) { return listener->type == type; });
}

void EventDispatcher::removeEventListeners(std::string_view type)
{
    // Loops over a copy, because onCancel erases from _listeners and would invalidate the
    // iterators. The copy also keeps each listener alive while it is cancelled.
    for (const auto& listener : std::vector(_listeners))
        if (type.empty() || listener->type == type)
            listener->cancel();
}

void EventDispatcher::dispatchEvent(Event& event)
{
    // The way up is fixed first, so that a listener may take the target off the display.
    struct Stop {
        EventDispatcher* dispatcher;
        Ref<EventDispatcher> hold;
    };
    std::vector<Stop> ancestors;
    if (event.bubbles())
        for (auto* parent = bubbleParent(); parent; parent = parent->bubbleParent())
            ancestors.push_back({parent, parent->weak_from_this().lock()});

    // Keeps this object alive if a listener drops the last Ref to it; null for a dispatcher that
    // no Ref owns.
    const auto hold = weak_from_this().lock();
    // The outer targets are put back at the end, so a listener may dispatch the event it is
    // handling again elsewhere.
    auto* const outerTarget = std::exchange(event._target, this);
    auto* const outerCurrentTarget = event._currentTarget;
    event._stopped = false;

    // stopPropagation spares the ancestors only; the remaining listeners of the same dispatcher
    // still hear the event.
    invoke(event);
    for (const Stop& stop : ancestors)
        if (!event._stopped)
            stop.dispatcher->invoke(event);

    event._target = outerTarget;
    event._currentTarget = outerCurrentTarget;
}

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles, Value data)
{
    // Without bubbling and without a listener here nobody could hear it, so no event is built.
    if (bubbles || hasEventListener(type))
        dispatchEvent(Event(type, bubbles, std::move(data)));
}

size_t EventDispatcher::listenerCount()
{
    return liveListeners;
}

void EventDispatcher::invoke(Event& event)
{
    // Callbacks may change _listeners, so the matching ones are collected first. The Ref also
    // keeps a callback alive that cancels itself while running.
    std::vector<Ref<Listener>> due;
    for (const auto& listener : _listeners)
        if (listener->type == event.type())
            due.push_back(listener);

    event._currentTarget = this;
    for (const auto& listener : due)
        if (listener->active())
            listener->callback(event);
}

} // namespace lunaveil
