#include "core/service/ServiceCall.h"

#include "core/service/XORcipher.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"

#include <fmt/format.h>

namespace lunaveil {

Value ServiceCall::readReply(std::string_view reply) const
{
    try {
        return isEncrypted ? json::parse(XORcipher::decode(reply)) : json::parse(reply);
    } catch (const DecodeError& error) {
        console::print(fmt::format("The reply of \"{}\" can't be read: {}", endpoint, error.what()));
        return {};
    }
}

} // namespace lunaveil
