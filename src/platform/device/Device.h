#pragma once

#include "platform/device/AccountSecrets.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/LoginService.h"
#include "platform/device/Notifications.h"
#include "platform/device/StoreServices.h"

namespace lunaveil {

/// The machine that the game runs on, and its services. Constructing one makes it the thread's current device
/// until it is destroyed. Going to the background and closing are the window's to announce.
class Device : public EventDispatcher {
public:
    /// For whoever runs the main loop.
    static constexpr std::string_view EXIT_REQUESTED = "exitRequested";
    static constexpr std::string_view NETWORK_CHANGE = "networkChange";

    ~Device() override;

    /// Throws `std::logic_error` when there is none.
    static Device& current();
    static bool exists();

    const DeviceInfo& info() const { return _info; }
    DeviceInfo& editInfo() { return _info; }

    /// Nothing on a device that can't tell.
    virtual std::optional<bool> isNetworkReachable() const = 0;

    /// Never null; a device that was given none has one that is not supported.
    LoginService& login() { return *_login; }
    void setLogin(Ref<LoginService> service) { _login = std::move(service); }

    /// The secrets of this device's accounts on the server that it plays on; held in memory until it is given a file.
    AccountSecrets& secrets() { return _secrets; }
    void setSecrets(AccountSecrets secrets) { _secrets = std::move(secrets); }

    LocalNotifications& localNotifications() { return _localNotifications; }
    PushNotifications& pushNotifications() { return _pushNotifications; }
    RatingPrompt& ratingPrompt() { return _ratingPrompt; }
    AttributionTracker& tracker() { return _tracker; }

    /// Hands an http, https or mailto address to the system; false for any other, or when the system fails.
    bool openAddress(const std::string& address, std::string_view window = "_blank");

    /// Asks the program to end; `failure` is a line for the player when the game can't go on.
    void exit(std::string failure = {});
    bool isExitRequested() const { return _exitRequested; }
    const std::string& failure() const { return _failure; }

    /// Wishes that only a phone could follow.
    struct Modes {
        std::string display;
        std::string cutout;
    } modes;

protected:
    explicit Device(DeviceKind kind);

    virtual bool open(const std::string& address, std::string_view window) = 0;

private:
    DeviceInfo _info;
    Ref<LoginService> _login;
    AccountSecrets _secrets;
    LocalNotifications _localNotifications;
    PushNotifications _pushNotifications;
    RatingPrompt _ratingPrompt;
    AttributionTracker _tracker;
    Device* _previous;
    bool _exitRequested = false;
    std::string _failure;
};

} // namespace lunaveil
