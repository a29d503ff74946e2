#pragma once

#include "platform/base/Ref.h"
#include "platform/base/Time.h"

#include <functional>
#include <vector>

namespace lunaveil {

using Callback = std::function<void()>;

/// Something that will call back (a timer, a listener, a tween, a request) until it is cancelled.
/// Whatever runs it owns it, and holds a reference for the length of each call.
class Registration {
public:
    virtual ~Registration() = default;

    bool active() const { return _active; }

    void cancel()
    {
        if (std::exchange(_active, false))
            onCancel();
    }

protected:
    /// May run from inside the registration's own callback.
    virtual void onCancel() {}

private:
    bool _active = true;
};

/// Ends one registration before its scope does. Dropping a handle cancels nothing.
class Handle {
public:
    Handle() = default;
    explicit Handle(WeakRef<Registration> registration) : _registration(std::move(registration)) {}

    bool active() const;
    void cancel();

private:
    WeakRef<Registration> _registration;
};

/// The lifetime of callbacks: all that is registered here ends when the scope is cleared or destroyed.
/// Both are safe from inside one of those callbacks, and a cleared scope can be used again.
class Scope {
public:
    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { clear(); }

    void clear();

    Handle after(Seconds delay, Callback callback);
    /// A timer that falls behind skips the ticks it missed.
    Handle every(Seconds interval, Callback callback);
    /// Calls back on the loop's next turn.
    Handle post(Callback callback) { return after(0s, std::move(callback)); }

    Handle adopt(const Ref<Registration>& registration);

    /// Wraps a callback that is handed to someone else, so that it does nothing once the scope has ended.
    template <class F>
    auto guard(F callback)
    {
        return [alive = lifeline(), callback = std::move(callback)](auto&&... args) mutable -> void {
            if (!alive.expired())
                callback(std::forward<decltype(args)>(args)...);
        };
    }

    /// Expires when the scope is next cleared.
    WeakRef<void> lifeline();

private:
    std::vector<WeakRef<Registration>> _registrations;
    Ref<void> _lifeline;
};

} // namespace lunaveil
