#pragma once

#include "platform/base/EventDispatcher.h"

#include <map>
#include <optional>

namespace lunaveil {

enum class Authorisation { authorised, notDetermined, denied, restricted };

/// How a notification service is to work.
struct NotificationSetup {
    std::string channelId;
    std::string channelName;
    bool showWhileActive = false;
    /// Push only.
    std::string provider;
    std::string applicationId;
};

/// What local and push notifications have in common. No system service stands behind it: it keeps what it is
/// asked, and answers as its public fields say.
class NotificationService : public EventDispatcher {
public:
    static constexpr std::string_view AUTHORISATION_CHANGED = "authorisationChanged";

    void setup(NotificationSetup description) { lastSetup = std::move(description); }
    void requestAuthorisation() { ++authorisationRequests; }
    void register_() { isRegistered = true; }
    /// The player's answer to a request.
    void changeAuthorisation(Authorisation state);

    bool isSupported = true;
    Authorisation authorisation = Authorisation::authorised;

    std::optional<NotificationSetup> lastSetup;
    int authorisationRequests = 0;
    bool isRegistered = false;
};

struct LocalNotification {
    int id = 0;
    Seconds delay{};
    std::string alert;
    std::string title;
    std::string body;
};

/// Notifications that the device itself shows at a planned time.
class LocalNotifications : public NotificationService {
public:
    void notify(LocalNotification notification) { planned[notification.id] = std::move(notification); }
    void cancel(int id) { planned.erase(id); }

    std::map<int, LocalNotification> planned;
};

/// A push notification has arrived, or the player has tapped one.
class PushEvent : public Event {
public:
    static constexpr std::string_view RECEIVED = "pushReceived";
    static constexpr std::string_view SELECTED = "pushSelected";

    using Event::Event;

    std::string applicationState;
    bool startup = false;
    std::string payload;
};

/// Notifications that a provider sends, to players chosen by their tags.
class PushNotifications : public NotificationService {
public:
    void sendTags(Value values) { tags = std::move(values); }

    bool isProviderSupported = true;
    bool canSendTags = true;
    Value tags;
};

} // namespace lunaveil
