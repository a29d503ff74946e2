#include "core/managers/assets/AssetDescriptor.h"

#include <algorithm>

namespace lunaveil {

AssetDescriptor AssetDescriptor::of(std::string address)
{
    std::string name = address.substr(0, address.find('?'));
    name.erase(0, name.find_last_of("/\\") + 1);

    const size_t point = name.rfind('.');
    std::string extension = point == name.npos ? "" : name.substr(point + 1);
    const auto fitsExtension = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; };
    if (!extension.empty() && std::ranges::all_of(extension, fitsExtension))
        name.resize(point);
    else
        extension.clear();
    return {std::move(name), std::move(extension), std::move(address)};
}

AssetDescriptor::Kind AssetDescriptor::kind() const
{
    if (extension == "png" || extension == "atf" || extension == "jpg")
        return Kind::texture;
    if (extension == "xml")
        return Kind::atlas;
    return extension == "zip" ? Kind::bundle : Kind::unknown;
}

} // namespace lunaveil
