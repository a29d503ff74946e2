#pragma once

#include "platform/base/Files.h"
#include "platform/base/Scope.h"

/// Reads what an address names: a file of the game's package, or something on the web.
namespace lunaveil::resources {

/// The folder that holds "assets"; the program's own folder while this is empty.
inline files::Path PACKAGE_FOLDER;

using OnError = std::function<void(const std::string& error)>;

/// The file behind an address such as "./assets/a.png?rev=3". Throws FileError for one that would lead
/// out of the package, as a name that came from a server might.
files::Path packagedFile(std::string_view address);

/// The file that `fetch` reads an address from; empty for a web address. Throws as `packagedFile` does.
files::Path fileBehind(std::string_view address);

/// Calls one of the two callbacks on a later turn of the loop; the frame never waits for the disk.
/// A packaged file is read by `read`, on a worker thread.
Handle fetch(Scope& scope, std::string_view address, std::function<void(Bytes)> onComplete, OnError onError,
             Bytes (*read)(const files::Path&) = files::read);

/// Runs `work` on a worker thread, and hands its result, or the message of what it threw, to the loop.
Handle runOffFrame(Scope& scope, Callback work, Callback onComplete, OnError onError);

template <class Work, class OnComplete>
Handle produce(Scope& scope, Work work, OnComplete onComplete, OnError onError)
{
    const auto result = make<std::optional<std::invoke_result_t<Work>>>();
    return runOffFrame(
        scope, [result, work = std::move(work)] { result->emplace(work()); },
        [result, onComplete = std::move(onComplete)] { onComplete(std::move(**result)); }, std::move(onError));
}

} // namespace lunaveil::resources
