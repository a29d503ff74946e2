#pragma once

#include <string>

namespace lunaveil {

/// One file of an asset list: the name it is held under, its kind, and its address.
struct AssetDescriptor {
    enum class Kind { unknown, texture, atlas, bundle };

    static AssetDescriptor of(std::string address);

    Kind kind() const;
    /// The name alone won't do: an atlas's picture and description share it.
    bool isSameFile(const AssetDescriptor& other) const { return name == other.name && extension == other.extension; }

    std::string name;
    std::string extension;
    std::string path;
};

} // namespace lunaveil
