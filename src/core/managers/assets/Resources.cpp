#include "core/managers/assets/Resources.h"

#include "platform/base/Loop.h"
#include "platform/net/HttpClient.h"

#include <fmt/format.h>

namespace lunaveil::resources {

files::Path packagedFile(std::string_view address)
{
    const std::string_view path = address.substr(0, address.find('?'));
    const files::Path inside = files::Path(path).relative_path();
    const bool climbs = std::ranges::any_of(inside, [](const files::Path& step) { return step == ".."; });
    if (climbs || path.find_first_of(":\\\0", 0, 3) != path.npos)
        throw files::FileError(fmt::format("{} is not a path inside the package", address));
    return ((PACKAGE_FOLDER.empty() ? files::programFolder() : PACKAGE_FOLDER) / inside).lexically_normal();
}

files::Path fileBehind(std::string_view address)
{
    return HttpClient::isWebAddress(address) ? files::Path() : packagedFile(address);
}

Handle fetch(Scope& scope, std::string_view address, std::function<void(Bytes)> onComplete, OnError onError,
             Bytes (*read)(const files::Path&))
{
    if (HttpClient::isWebAddress(address)) {
        return HttpClient::current().send(scope, {.url = std::string(address)}, [=](HttpResponse& response) {
            if (response.ok())
                onComplete(std::move(response.body));
            else
                onError(response.error);
        });
    }
    try {
        return produce(
            scope, [read, file = packagedFile(address)] { return read(file); }, onComplete, onError);
    } catch (const files::FileError& error) {
        return scope.post([onError, message = std::string(error.what())] { onError(message); });
    }
}

Handle runOffFrame(Scope& scope, Callback work, Callback onComplete, OnError onError)
{
    const auto failure = make<std::optional<std::string>>();
    const auto attempt = [failure, work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& error) {
            *failure = error.what();
        }
    };
    return Loop::current().background(scope, attempt, [=] { *failure ? onError(**failure) : onComplete(); });
}

} // namespace lunaveil::resources
