/*
 * Ties callbacks to the life of a scope and lets a handle end one of them early. Timers go to the
 * current loop's schedule along with their scope, while adopt notes a registration weakly, so the
 * scope never keeps it alive. Clearing first expires the lifeline that guarded callbacks test,
 * then cancels what is still registered.
 */
#include "platform/base/Scope.h"

#include "platform/base/Loop.h"

namespace lunaveil {

bool Handle::active() const
{
    const auto registration = _registration.lock();
    return registration && registration->active();
}

void Handle::cancel()
{
    if (const auto registration = std::exchange(_registration, {}).lock())
        registration->cancel();
}

void Scope::clear()
{
    // A later call to lifeline makes a new token, so guards from before the clear stay dead when
    // the scope is used again.
    _lifeline.reset();
    // Cancelling may release the last hold on this scope's owner, so no member is touched from here on.
    for (const auto& entry : std::exchange(_registrations, {}))
        if (const auto registration = entry.lock())
            registration->cancel();
}

Handle Scope::after(Seconds delay, Callback callback)
{
    return Loop::current().schedule(*this, delay, 0s, std::move(callback));
}

Handle Scope::every(Seconds interval, Callback callback)
{
    interval = std::max<Seconds>(interval, 1ms);
    return Loop::current().schedule(*this, interval, interval, std::move(callback));
}

Handle Scope::adopt(const Ref<Registration>& registration)
{
    // Expired entries are swept only when the vector is full. Room for twice the survivors keeps
    // sweeps rare: 6 live entries out of 8 reserve 12.
    if (_registrations.size() == _registrations.capacity()) {
        std::erase_if(_registrations, [](const auto& entry) { return entry.expired(); });
        _registrations.reserve(2 * _registrations.size());
    }
    _registrations.push_back(registration);
    return Handle(registration);
}

WeakRef<void> Scope::lifeline()
{
    if (!_lifeline)
        _lifeline = make<char>();
    return _lifeline;
}

} // namespace lunaveil
