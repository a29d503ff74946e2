#pragma once

#include "content/Sources.h"

#include <functional>

namespace lunaveil::content {

/// Keeps costly results by a hash of all that went into them. Any number of threads and processes may share it.
class Cache {
public:
    /// `version` stands for the code that makes the results.
    Cache(Path folder, std::string version) : _folder(std::move(folder)), _version(std::move(version)) {}

    /// What `produce` gave for these ingredients, now or earlier. A damaged entry is made again.
    Bytes remember(ByteView ingredients, const std::function<Bytes()>& produce) const;

private:
    Path _folder;
    std::string _version;
};

} // namespace lunaveil::content
