/*
 * Sets up local and push notifications, each through its own `Execute`. Both return early where
 * the platform or the service doesn't support them, then call `setup` and leave the registration
 * to `whenAuthorised`, which runs it at once or after the player has agreed. They share the flag
 * `ASKED_FOR_NOTIFY`, and their listeners live in the Context's scope, so a Context must exist.
 */
#include "multi/controller/InitNotifications.h"

#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "platform/base/Diagnostics.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

bool isPhoneOrTablet()
{
    const auto platform = ViewUtil::getPlatform();
    return platform == ViewUtil::IOS_SYSTEM || platform == ViewUtil::ANDROID_SYSTEM;
}

bool shouldAsk(Authorisation state)
{
    // A player who has refused is asked once more, and only in the first run. The flag is common
    // to both services, so whichever asks first uses up that chance for the other.
    return state == Authorisation::notDetermined ||
           (state == Authorisation::denied && SetupMap::FIRST_RUN && !SetupMap::ASKED_FOR_NOTIFY);
}

void whenAuthorised(NotificationService& service, const Callback& then)
{
    if (service.authorisation == Authorisation::authorised) {
        then();
    } else if (shouldAsk(service.authorisation)) {
        // Set before the request, because the listener calls this function again: after a refusal
        // `shouldAsk` then says no, and the asking ends.
        SetupMap::ASKED_FOR_NOTIFY = true;
        // The listener has to cancel itself, but its handle exists only once `on` has returned;
        // the shared one is filled in afterwards.
        const auto waiting = make<Handle>();
        *waiting = service.on(Context::scope(), NotificationService::AUTHORISATION_CHANGED, [&service, then, waiting] {
            // Cancelled before the new attempt, which may add a listener of its own; otherwise
            // they would pile up and `then` could run twice.
            waiting->cancel();
            whenAuthorised(service, then);
        });
        // Comes after the listener is in place, so that an immediate answer isn't missed.
        service.requestAuthorisation();
    }
}

void logPush(const PushEvent& event)
{
    console::print(
        fmt::format("Notification: [{}] state={} startup={}", event.type(), event.applicationState, event.startup));
    console::print(event.payload);
}

void setUpPush(PushNotifications& service)
{
    // The application id is empty until the configuration is registered, so `registerConfig` has
    // to come before this.
    service.setup({.channelId = "Lunaveil",
                   .channelName = "Lunaveil Chanel",
                   .showWhileActive = true,
                   .provider = "onesignal",
                   .applicationId = Context::config().ONE_SIGNAL_APP_ID});
    // The listeners are attached before the registration, so that nothing it triggers goes
    // unlogged.
    whenAuthorised(service, [&service] {
        service.on<PushEvent>(Context::scope(), PushEvent::RECEIVED, logPush);
        service.on<PushEvent>(Context::scope(), PushEvent::SELECTED, logPush);
        service.register_();
    });
    // Doesn't wait for the player's consent: the tags go out whenever the service can send them.
    if (service.canSendTags)
        service.sendTags(
            Value::object({{"maxLevel", Context::userModel().xpLevel()}, {"platform", ViewUtil::getPlatform()}}));
}

} // namespace

void InitLocalNotifications::Execute()
{
    if (!isPhoneOrTablet())
        return;
    LocalNotifications& service = Device::current().localNotifications();
    if (!service.isSupported)
        return console::print("Nothifications not supported");
    try {
        service.setup({.channelId = "Lunaveil", .channelName = "Lunaveil Channel", .showWhileActive = true});
        whenAuthorised(service, [&service] { service.register_(); });
    } catch (const std::exception& error) {
        // A failure is printed and goes no further, so the caller carries on without
        // notifications.
        console::print(fmt::format("Notifications Error {}", error.what()));
    }
}

void InitPushNotifications::Execute()
{
    if (!isPhoneOrTablet())
        return;
    PushNotifications& service = Device::current().pushNotifications();
    if (!service.isSupported)
        return console::print("Push notifications not supported");
    if (!service.isProviderSupported)
        return console::print("Push provider onesignal not supported");
    try {
        setUpPush(service);
    } catch (const std::exception& error) {
        console::print(fmt::format("Push Nothifications Error {}", error.what()));
    }
}

} // namespace lunaveil
