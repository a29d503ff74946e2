#include "core/service/ServiceCall.h"

#include "core/service/XORcipher.h"
#include "platform/base/Json.h"

namespace lunaveil {

Value ServiceCall::readReply(std::string_view reply) const
{
    try {
        return isEncrypted ? json::parse(XORcipher::decode(reply)) : json::parse(reply);
    } catch (const DecodeError&) {
        return {};
    }
}

} // namespace lunaveil
