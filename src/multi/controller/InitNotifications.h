#pragma once

namespace lunaveil {

/// Sets up the notifications that the device shows by itself. Does nothing but on iOS and Android.
class InitLocalNotifications {
public:
    void Execute();
};

/// Sets up push notifications and tags the player for them. Does nothing but on iOS and Android.
class InitPushNotifications {
public:
    void Execute();
};

} // namespace lunaveil
