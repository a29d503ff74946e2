#pragma once

#include "core/managers/assets/AssetQueue.h"
#include "core/managers/assets/PhotoLoader.h"

#include <optional>
#include <set>

namespace lunaveil {

class Clip;
class ClipBundle;
class DisplayObject;

/// Loads, holds and releases the game's graphics: textures, atlases, animation bundles and photos.
///
/// The `get` and `create` operations report what they don't find as a problem; ask `has` first where a
/// picture is optional. Callbacks are kept as they are given, so wrap a view's in `Scope::guard`.
class AssetsManager {
public:
    static inline std::string BASE_PATH = ".";
    static inline int32_t GRAPHICS_REV = 0;
    static inline int32_t DATA_REV = 0;

    using Paths = std::vector<std::string>;
    using OnProgress = std::function<void(double ratio)>;

    static std::string completePath(std::string_view path, std::string_view basePath, int32_t rev = 0);

    /// Joins a running load and takes over its callbacks. False when there was nothing to wait for, in which
    /// case both callbacks have run.
    bool loadAssets(const Paths& assetsPaths, Callback onComplete = {}, OnProgress onProgress = {});
    /// What is on show stays intact until it is let go of. Photos are never released.
    void removeAssets(const Paths& assetsPaths);

    Ref<Texture> getTexture(std::string_view name) const;
    bool hasTexture(std::string_view name) const { return _queue.getTexture(name) != nullptr; }
    /// In case-insensitive order of their names.
    std::vector<Ref<Texture>> getTextures(std::string_view prefix) const;

    /// Without a `bundle`, the one that is named like the animation.
    Ref<Clip> createGAFAnimation(std::string_view animation, std::string_view bundle = {}) const;
    bool hasGAFAnimation(std::string_view animation, std::string_view bundle = {}) const;
    Ref<Texture> getGAFTexture(std::string_view textureName, std::string_view animation,
                               std::string_view bundle = {}) const;

    /// `fullPath` is a texture's name or a web address. The frame keeps its size, and after a failure its picture.
    void loadPhoto(std::string_view fullPath, const Ref<Image>& frame = {}, PhotoLoader::OnPhoto onComplete = {},
                   Callback onError = {});
    /// Fetches a web address or a packaged file, and keeps nothing. The formats are "text" and "binary".
    Handle loadData(std::string_view path, std::function<void(const Bytes&)> onComplete, Callback onError = {},
                    std::string_view format = "text");

    /// The texture of that name, made from the picture if there is none yet. Textures are always smoothed.
    Ref<Texture> rasterize(std::string_view name, Bitmap picture);
    Ref<Texture> rasterize(std::string_view name, const Ref<DisplayObject>& object, bool transparent = true,
                           bool smoothing = true, std::optional<Matrix> matrix = {});

    AssetQueue& assetQueue() { return _queue; }

private:
    bool isMissing(const AssetDescriptor& asset) const;
    void onQueueProgress(double ratio);
    void unpackEarly(const AssetDescriptor& bundle);
    void convertBundle(const AssetDescriptor& asset, const Ref<const Bytes>& archive);
    void endConversion(const AssetDescriptor& asset);
    void finishLoad();
    const ClipBundle* findBundle(std::string_view animation, std::string_view bundle) const;

    AssetQueue _queue;
    PhotoLoader _photos{_queue};
    TextMap<Ref<ClipBundle>> _bundles;

    std::vector<AssetDescriptor> _pending;
    std::set<std::string> _converting;
    /// A bundle's archive is unpacked on a worker thread as soon as it is read. Its conversion still ends as late
    /// as ever, but has little left to wait for.
    struct Unpacking;
    TextMap<Ref<Unpacking>> _unpacking;
    Callback _onComplete;
    OnProgress _onProgress;
    Scope _scope;
};

} // namespace lunaveil
