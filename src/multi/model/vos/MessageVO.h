#pragma once

#include <cstdint>
#include <string>

namespace lunaveil {

/// A helper that a friend has sent as a gift.
struct MessageVO {
    std::string requestId;
    std::string gift;
    int32_t quantity = 0;
    std::string targetName;
    std::string targetId;
    std::string senderName;
    std::string senderId;
    bool accepted = false;

    friend bool operator==(const MessageVO&, const MessageVO&) = default;
};

} // namespace lunaveil
