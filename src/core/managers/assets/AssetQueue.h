#pragma once

#include "core/managers/assets/AssetDescriptor.h"
#include "platform/base/Scope.h"
#include "platform/base/Value.h"
#include "platform/display/TextureAtlas.h"

#include <deque>

namespace lunaveil {

/// Fetches asset files, decodes them off the frame, and holds the textures, atlases and raw bytes by name.
/// A file that can't be fetched or decoded is reported as a problem and left out.
class AssetQueue {
public:
    /// How many files are downloaded at once. Files of the package are all read together, and decoding takes no
    /// connection either.
    int numConnections() const { return _numConnections; }
    void setNumConnections(int count) { _numConnections = std::max(count, 1); }

    /// Does nothing for a file that is on its way.
    void enqueue(const AssetDescriptor& asset);
    /// Reports the share of files that are done, always on a later turn, and 1 when the atlases are in place.
    void loadQueue(std::function<void(double ratio)> onProgress);
    bool isLoading() const { return _isLoading; }

    /// These give null for an unknown name.
    Ref<Texture> getTexture(std::string_view name) const;
    Ref<const Bytes> getByteArray(std::string_view name) const;
    std::vector<Ref<Texture>> getTextures(std::string_view prefix) const;
    /// Whether the file has been loaded; the picture of an atlas counts.
    bool holds(const AssetDescriptor& asset) const;

    void addTexture(std::string_view name, Ref<Texture> texture) { _textures[std::string(name)] = std::move(texture); }
    void remove(const AssetDescriptor& asset);

private:
    void fetchNext();
    void fetch(const AssetDescriptor& asset);
    void decode(const AssetDescriptor& asset, Bytes file);
    void onFailed(const AssetDescriptor& asset, const std::string& error);
    void onDone(const AssetDescriptor& asset);
    void finishIfDone();
    void assembleAtlases();

    TextMap<Ref<Texture>> _textures;
    std::map<std::string, TextureAtlas, std::less<>> _atlases;
    TextMap<Ref<const Bytes>> _byteArrays;

    std::deque<AssetDescriptor> _waiting;
    /// Waiting, being fetched or being decoded.
    std::vector<AssetDescriptor> _unfinished;
    /// Atlases are put together at the end, when their pictures are in.
    std::map<std::string, AtlasDescription> _descriptions;
    std::function<void(double)> _onProgress;
    size_t _finishedCount = 0;
    int _numConnections = 3;
    /// Downloads under way.
    int _openConnections = 0;
    bool _isLoading = false;
    Scope _work;
};

} // namespace lunaveil
