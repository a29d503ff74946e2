#include "core/utils/LogUtil.h"

#include "core/service/ServiceCaller.h"
#include "core/utils/ViewUtil.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"

#include <fmt/format.h>

namespace lunaveil {

void LogUtil::reset()
{
    REMOTE_LOGGING_ENDPOINT.clear();
    REMOTE_ERRORS_FILTER.clear();
    _isFirstRun = false;
    _userId.clear();
}

void LogUtil::printLine(std::initializer_list<Value> values)
{
    std::vector<std::string> texts;
    for (const Value& value : values)
        texts.push_back(value.toText());
    console::print(fmt::format("{}", fmt::join(texts, ",")));
}

void LogUtil::logRemotely(const Value& logObj)
{
    if (REMOTE_LOGGING_ENDPOINT.empty())
        return;
    try {
        const std::string record = json::stringify(logObj);
        const auto occurs = [&](const std::string& text) { return record.find(text) != record.npos; };
        if (std::ranges::any_of(REMOTE_ERRORS_FILTER, occurs))
            return;
        const Value fields = Value::object({
            {"log", record},
            {"userId", _userId},
            {"platform", ViewUtil::getPlatform(_isMobile)},
            {"platformInfo", json::stringify(toValue(ViewUtil::getPlatformInfo(_isMobile)))},
            {"firstRun", _isFirstRun},
            {"ver", _ver},
        });
        ServiceCaller::report(REMOTE_LOGGING_ENDPOINT, _userId, fields);
    } catch (const std::exception&) {
        // This is called from the handler of uncaught errors, which must not raise another.
    }
}

} // namespace lunaveil
