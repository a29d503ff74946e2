#include "core/managers/assets/AssetQueue.h"

#include "core/managers/assets/Resources.h"
#include "platform/base/Diagnostics.h"
#include "platform/display/PackedPicture.h"
#include "platform/display/Pictures.h"
#include "platform/net/HttpClient.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

using Kind = AssetDescriptor::Kind;

/// One of the two.
struct OpenedPicture {
    Ref<const PackedPicture> packed;
    Bitmap bitmap;
};

OpenedPicture openPicture(const Ref<const Bytes>& file, const files::Path& path)
{
    const Ref<const PackedPicture> packed = PackedPicture::open(file, path);
    return {packed, packed ? Bitmap() : pictures::decode(*file)};
}

/// A packaged picture can be read again, so its pixels need not stay in main memory.
Texture::Reload reloadOf(const files::Path& path)
{
    if (path.empty())
        return {};
    return [path] { return pictures::decode(files::read(path)); };
}

void reportMissing(std::string_view asset, std::string_view reason)
{
    problems::report(fmt::format("missing asset: {} ({})", asset, reason));
}

} // namespace

void AssetQueue::enqueue(const AssetDescriptor& asset)
{
    if (std::ranges::any_of(_unfinished, [&](const AssetDescriptor& other) { return other.isSameFile(asset); }))
        return;
    _waiting.push_back(asset);
    _unfinished.push_back(asset);
}

void AssetQueue::loadQueue(std::function<void(double)> onProgress)
{
    _onProgress = std::move(onProgress);
    _isLoading = true;
    fetchNext();
    if (_unfinished.empty())
        _work.post([this] { finishIfDone(); });
}

void AssetQueue::fetchNext()
{
    std::vector<AssetDescriptor> starting;
    for (auto next = _waiting.begin(); next != _waiting.end();) {
        if (HttpClient::isWebAddress(next->path)) {
            if (_openConnections >= _numConnections) {
                ++next;
                continue;
            }
            ++_openConnections;
        }
        starting.push_back(std::move(*next));
        next = _waiting.erase(next);
    }
    for (const AssetDescriptor& asset : starting)
        fetch(asset);
}

void AssetQueue::fetch(const AssetDescriptor& asset)
{
    const auto freeConnection = [this, isDownload = HttpClient::isWebAddress(asset.path)] {
        if (!isDownload)
            return;
        --_openConnections;
        fetchNext();
    };
    const auto onFile = [this, asset, freeConnection](Bytes file) {
        freeConnection();
        decode(asset, std::move(file));
    };
    const auto onError = [this, asset, freeConnection](const std::string& error) {
        freeConnection();
        onFailed(asset, error);
    };
    resources::fetch(_work, asset.path, onFile, onError,
                     asset.kind() == Kind::texture ? PackedPicture::readToOpen : files::read);
}

void AssetQueue::decode(const AssetDescriptor& asset, Bytes file)
{
    const auto bytes = make<const Bytes>(std::move(file));
    const auto onError = [this, asset](const std::string& error) { onFailed(asset, error); };

    if (asset.kind() == Kind::texture) {
        const files::Path path = resources::fileBehind(asset.path);
        const auto onPicture = [this, asset, path](OpenedPicture picture) {
            addTexture(asset.name, picture.packed
                                       ? packedTexture(picture.packed, asset.name)
                                       : Texture::fromBitmap(std::move(picture.bitmap), asset.name, reloadOf(path)));
            onDone(asset);
        };
        resources::produce(
            _work, [bytes, path] { return openPicture(bytes, path); }, onPicture, onError);
    } else if (asset.kind() == Kind::atlas) {
        const auto onDescription = [this, asset](AtlasDescription description) {
            _descriptions[asset.name] = std::move(description);
            onDone(asset);
        };
        resources::produce(
            _work, [bytes] { return AtlasDescription::parse(*bytes); }, onDescription, onError);
    } else {
        _byteArrays[asset.name] = bytes;
        onDone(asset);
    }
}

void AssetQueue::onFailed(const AssetDescriptor& asset, const std::string& error)
{
    reportMissing(asset.path, error);
    onDone(asset);
}

void AssetQueue::onDone(const AssetDescriptor& asset)
{
    std::erase_if(_unfinished, [&](const AssetDescriptor& other) { return other.isSameFile(asset); });
    ++_finishedCount;
    if (_unfinished.empty())
        return finishIfDone();
    if (const auto onProgress = _onProgress)
        onProgress(static_cast<double>(_finishedCount) / static_cast<double>(_finishedCount + _unfinished.size()));
}

void AssetQueue::finishIfDone()
{
    if (!_isLoading || !_unfinished.empty())
        return;
    assembleAtlases();
    _isLoading = false;
    _finishedCount = 0;
    if (const auto onProgress = std::exchange(_onProgress, nullptr))
        onProgress(1);
}

void AssetQueue::assembleAtlases()
{
    for (const auto& [name, description] : std::exchange(_descriptions, {})) {
        const auto picture = _textures.find(AssetDescriptor::of(description.imagePath).name);
        if (picture == _textures.end()) {
            reportMissing(name, "the atlas has no picture");
            continue;
        }
        try {
            _atlases.insert_or_assign(name, TextureAtlas(picture->second, description));
            _textures.erase(picture);
        } catch (const DecodeError& error) {
            reportMissing(name, error.what());
        }
    }
}

Ref<Texture> AssetQueue::getTexture(std::string_view name) const
{
    if (const auto whole = _textures.find(name); whole != _textures.end())
        return whole->second;
    for (const auto& [atlasName, atlas] : _atlases)
        if (Ref<Texture> region = atlas.getTexture(name))
            return region;
    return nullptr;
}

Ref<const Bytes> AssetQueue::getByteArray(std::string_view name) const
{
    const auto bytes = _byteArrays.find(name);
    return bytes == _byteArrays.end() ? nullptr : bytes->second;
}

std::vector<Ref<Texture>> AssetQueue::getTextures(std::string_view prefix) const
{
    std::vector<Ref<Texture>> textures;
    for (const auto& [name, texture] : _textures)
        if (name.starts_with(prefix))
            textures.push_back(texture);
    for (const auto& [name, atlas] : _atlases)
        std::ranges::move(atlas.getTextures(prefix), std::back_inserter(textures));
    TextureAtlas::sortByName(textures);
    return textures;
}

bool AssetQueue::holds(const AssetDescriptor& asset) const
{
    if (asset.kind() == Kind::texture)
        return _textures.contains(asset.name) || _atlases.contains(asset.name);
    return asset.kind() == Kind::atlas ? _atlases.contains(asset.name) : _byteArrays.contains(asset.name);
}

void AssetQueue::remove(const AssetDescriptor& asset)
{
    if (asset.kind() == Kind::texture) {
        _textures.erase(asset.name);
    } else if (asset.kind() == Kind::atlas) {
        _atlases.erase(asset.name);
        _descriptions.erase(asset.name);
    } else if (asset.kind() == Kind::bundle) {
        _byteArrays.erase(asset.name);
    }
}

} // namespace lunaveil
