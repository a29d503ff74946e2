/*
 * Checks the configuration in full before converting it, throwing at the first problem with a
 * message that names the setting. Names and kinds are checked first, so the later range and format
 * checks can rely on them.
 */
#include "server/ServerConfig.h"

#include "core/utils/StringUtil.h"

#include <fmt/format.h>

namespace lunaveil {

ServerConfig ServerConfig::parse(const Value& plain)
{
    if (!plain.isNull() && !plain.isObject())
        throw std::runtime_error("the configuration must be a JSON object");

    // The defaults double as the list of known settings and their kinds. `notification` is given
    // an empty object so that its kind here is an object.
    const Value blank = toValue(ServerConfig{.notification = Value::object()});
    for (const auto& [name, value] : plain.members()) {
        if (!blank.has(name))
            throw std::runtime_error(fmt::format("the configuration has no setting \"{}\"", name));
        if (value.kind() != blank[name].kind())
            throw std::runtime_error(fmt::format("the setting \"{}\" has a value of the wrong kind", name));
    }
    for (const auto& [room, mode] : plain["botsMode"].members()) {
        if (!mode.isInt() || mode.toInt64() < 0 || mode.toInt64() > 2)
            throw std::runtime_error(fmt::format("the bots mode of \"{}\" must be 0, 1 or 2", room));
    }
    if (plain["supportAddress"] && !StringUtil::isMailAddress(plain["supportAddress"].text()))
        throw std::runtime_error("the setting \"supportAddress\" must be a plain mail address, such as name@host");
    if (plain["privacyAddress"] && !StringUtil::isSecureWebAddress(plain["privacyAddress"].text()))
        throw std::runtime_error("the setting \"privacyAddress\" must be an https address");
    for (const char* share : {"connectionsPerAddress", "newGuestsPerMinute"}) {
        const Value& number = plain[share];
        // A setting left out is null and skips the check. Both ends are allowed: 1 and 1000000
        // pass, 0 and 1000001 don't.
        if (!number.isNull() && (number.toInt64() < 1 || number.toInt64() > 1'000'000))
            throw std::runtime_error(fmt::format("the setting \"{}\" must be from 1 to 1000000", share));
    }
    // With only one of them, `Secrets::load()` would pair a configured file with the other half of
    // the server's own identity.
    if (plain["certificateFile"].truthy() != plain["privateKeyFile"].truthy())
        throw std::runtime_error("the settings \"certificateFile\" and \"privateKeyFile\" go together");
    return fromValue<ServerConfig>(plain);
}

} // namespace lunaveil
