#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lunaveil {

/// Stands in for the store's rating prompt, and keeps what it is asked.
class RatingPrompt {
public:
    void setApplicationId(std::string id) { applicationId = std::move(id); }
    void show() { ++timesShown; }

    bool isSupported = true;
    std::string applicationId;
    int timesShown = 0;
};

/// Stands in for the install-attribution tracker, and keeps what it is asked. Nothing leaves the device.
class AttributionTracker {
public:
    struct Settings {
        std::string iosId;
        std::string androidId;
        std::string logLevel;
    };
    struct Entry {
        std::string name;
        std::string data;
    };

    /// Throws `std::runtime_error` for as many calls as `failuresLeft` says.
    void configure(Settings values);
    /// Dropped until the tracker is configured.
    void sendEvent(std::string name, std::string data);

    int failuresLeft = 0;
    std::optional<Settings> settings;
    std::vector<Entry> events;
};

} // namespace lunaveil
