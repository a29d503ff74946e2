#pragma once

#include "platform/base/Scope.h"
#include "platform/base/Value.h"

namespace lunaveil {

class EventDispatcher;

/// An announcement with a type. Events that carry more derive from it and add public fields.
class Event {
public:
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view SELECT = "select";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view RESIZE = "resize";

    explicit Event(std::string_view type, bool bubbles = false, Value data = {})
        : _type(type), _data(std::move(data)), _bubbles(bubbles)
    {
    }
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    const Value& data() const { return _data; }
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    void stopPropagation() { _stopped = true; }

private:
    friend class EventDispatcher;

    std::string _type;
    Value _data;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _bubbles;
    bool _stopped = false;
};

/// Calls listeners by event type, at once and in the order in which they registered.
///
/// A dispatcher that is owned by a `Ref` stays alive for the length of a dispatch. A listener added
/// during a dispatch first hears the next one; a listener removed during it is not called any more.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    /// `listener` takes nothing or an `E&`; with an `E&` it hears only events of that class.
    template <std::derived_from<Event> E = Event, class F>
    Handle on(Scope& scope, std::string_view type, F listener)
    {
        return addEventListener(scope, type, [listener = std::move(listener)](Event& event) mutable {
            if constexpr (std::invocable<F&>)
                listener();
            else if (auto* typed = dynamic_cast<E*>(&event))
                listener(*typed);
        });
    }

    Handle addEventListener(Scope& scope, std::string_view type, std::function<void(Event&)> listener);
    bool hasEventListener(std::string_view type) const;
    /// Those of one type, or all for an empty one.
    void removeEventListeners(std::string_view type = {});

    void dispatchEvent(Event& event);
    void dispatchEvent(Event&& event) { dispatchEvent(event); }
    void dispatchEventWith(std::string_view type, bool bubbles = false, Value data = {});

    /// The listeners alive on this thread, for leak checks.
    static size_t listenerCount();

protected:
    /// Where a bubbling event goes next.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

    /// A reference to this object, which must be owned by one; not for constructors.
    template <class T>
    static Ref<T> refTo(T* self)
    {
        return Ref<T>(self->shared_from_this(), self);
    }

private:
    struct Listener;

    void invoke(Event& event);

    std::vector<Ref<Listener>> _listeners;
};

} // namespace lunaveil
