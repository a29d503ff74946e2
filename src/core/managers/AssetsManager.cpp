/*
 * Brings graphics from paths to usable textures and clips, and looks them up by name. `loadAssets`
 * puts what is missing into `_pending` and has the queue fetch it; progress reports then start the
 * unpacking of bundles, and once the queue is idle each bundle still pending is converted into
 * `_bundles`. The load finishes when `_pending` is empty, with failed bundles struck off as well.
 * `_converting`, `_unpacking` and `_bundles` go by the bundle's name, while textures stay in the
 * queue.
 */
#include "core/managers/AssetsManager.h"

#include "core/managers/assets/Resources.h"
#include "platform/base/Diagnostics.h"
#include "platform/clips/Clip.h"
#include "platform/clips/ClipBundle.h"
#include "platform/clips/UnpackedBundle.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

using Kind = AssetDescriptor::Kind;

/// The rest of the progress bar is the conversion of the bundles.
constexpr double FETCH_SHARE = 0.9;
constexpr Millis CONVERSION_DELAY = 10ms;

// Loading and removal both describe their paths here, with the base path and revision of that
// moment.
AssetDescriptor describe(std::string_view path)
{
    return AssetDescriptor::of(
        AssetsManager::completePath(path, AssetsManager::BASE_PATH, AssetsManager::GRAPHICS_REV));
}

/// Draws the object under `matrix` in place of its own transform.
void drawUnder(const Matrix& matrix, DisplayObject& object, RenderTexture& canvas)
{
    // `setTransform` replaces all of these, so they are noted first and put back after drawing.
    // The object may belong to a view that goes on using it.
    const Point position = object.position();
    const Point scale{object.scaleX(), object.scaleY()};
    const Point skew{object.skewX(), object.skewY()};
    const Point pivot{object.pivotX(), object.pivotY()};
    const float rotation = object.rotation();

    object.setTransform(matrix);
    canvas.draw(object);

    object.setPosition(position);
    object.setScaleX(scale.x);
    object.setScaleY(scale.y);
    object.setSkewX(skew.x);
    object.setSkewY(skew.y);
    object.setPivot(pivot.x, pivot.y);
    object.setRotation(rotation);
}

} // namespace

// One early unpacking, shared between the manager and the callbacks of its worker. Once it is
// finished, either `bundle` or `error` is set; until then both are empty. `archive` tells which
// bytes the result belongs to.
struct AssetsManager::Unpacking {
    Ref<const Bytes> archive;
    std::optional<UnpackedBundle> bundle;
    std::optional<std::string> error;
    /// What waits for the end.
    Callback then;

    void end()
    {
        // `then` is emptied before it runs, so it runs once at most. When nobody waits yet, the
        // result simply stays in the record.
        if (const Callback next = std::exchange(then, {}))
            next();
    }
};

std::string AssetsManager::completePath(std::string_view path, std::string_view basePath, int32_t rev)
{
    // No separator is added: "/a.png" with base "." and revision 7 gives "./a.png?rev=7", and
    // revision 0 leaves the query out.
    return rev == 0 ? fmt::format("{}{}", basePath, path) : fmt::format("{}{}?rev={}", basePath, path, rev);
}

bool AssetsManager::loadAssets(const Paths& assetsPaths, Callback onComplete, OnProgress onProgress)
{
    // Empty callbacks become ones that do nothing, so the rest of the load calls them without a
    // check.
    _onComplete = onComplete ? std::move(onComplete) : [] {};
    _onProgress = onProgress ? std::move(onProgress) : [](double) {};

    for (const std::string& path : assetsPaths) {
        const AssetDescriptor asset = describe(path);
        const auto isSame = [&](const AssetDescriptor& other) { return other.isSameFile(asset); };
        // A file that is named twice, or that a running load already waits for, is taken once.
        if (isMissing(asset) && std::ranges::none_of(_pending, isSame))
            _pending.push_back(asset);
    }
    if (_pending.empty()) {
        finishLoad();
        return false;
    }

    // Bytes that the queue still holds are not fetched again, even if their bundle has yet to be
    // converted.
    for (const AssetDescriptor& asset : _pending)
        if (!_queue.holds(asset))
            _queue.enqueue(asset);
    _queue.loadQueue([this](double ratio) { onQueueProgress(ratio); });
    return true;
}

bool AssetsManager::isMissing(const AssetDescriptor& asset) const
{
    // A path of unknown kind never counts as missing, so it is skipped and can't hold up the load.
    if (asset.kind() == Kind::unknown)
        return false;
    // A bundle is there once it is converted, since its archive leaves the queue at that point.
    // Other kinds are there while the queue holds them.
    return asset.kind() == Kind::bundle ? !_bundles.contains(asset.name) : !_queue.holds(asset);
}

void AssetsManager::onQueueProgress(double ratio)
{
    if (_pending.empty())
        return;
    // Archives that have already come are unpacked while the other files are still on their way.
    for (const AssetDescriptor& asset : _pending)
        if (asset.kind() == Kind::bundle)
            unpackEarly(asset);
    // A copy, since the callback may join the load and so replace itself.
    OnProgress{_onProgress}(ratio * FETCH_SHARE);
    // Asked after the callback, which may have added files to the load.
    if (_queue.isLoading())
        return;

    // With fetching over, the queue has done its part for textures and the like, whether they came
    // or failed. Bundles alone have a further step.
    std::erase_if(_pending, [](const AssetDescriptor& asset) { return asset.kind() != Kind::bundle; });
    for (const AssetDescriptor& bundle : _pending) {
        const Ref<const Bytes> archive = _queue.getByteArray(bundle.name);
        // Further progress reports may come before a conversion ends, and the set keeps them from
        // starting it twice. The delay also matters to this loop: a conversion that fails at once
        // erases from `_pending`, which must not happen while it is being walked. A null archive
        // is passed on, and `convertBundle` treats it as a failure.
        if (_converting.insert(bundle.name).second)
            _scope.after(CONVERSION_DELAY, [this, bundle, archive] { convertBundle(bundle, archive); });
    }
    if (_pending.empty())
        finishLoad();
}

void AssetsManager::unpackEarly(const AssetDescriptor& bundle)
{
    const Ref<const Bytes> archive = _queue.getByteArray(bundle.name);
    // There is nothing to unpack until the bytes arrive, and from the start of a conversion on the
    // work belongs to `convertBundle`.
    if (!archive || _converting.contains(bundle.name))
        return;
    Ref<Unpacking>& unpacking = _unpacking[bundle.name];
    // This runs at every progress report, so the same archive must not be unpacked again. Another
    // archive under the same name, as after a removal and a new load, replaces the old record.
    if (unpacking && unpacking->archive == archive)
        return;
    unpacking = make<Unpacking>();
    unpacking->archive = archive;
    // The work takes the archive and the path but nothing of the manager. The callbacks own the
    // record, so it outlives its removal from `_unpacking`. Each stores its result before `end`,
    // because `then` reads it.
    resources::produce(
        _scope, [archive, path = resources::fileBehind(bundle.path)] { return UnpackedBundle::unpack(archive, path); },
        [unpacking](UnpackedBundle unpacked) {
            unpacking->bundle = std::move(unpacked);
            unpacking->end();
        },
        [unpacking](const std::string& error) {
            unpacking->error = error;
            unpacking->end();
        });
}

void AssetsManager::convertBundle(const AssetDescriptor& asset, const Ref<const Bytes>& archive)
{
    // A failed bundle also ends its conversion, or the load would wait for it for good. Its bytes
    // go too, so a later load fetches the file anew.
    const auto onError = [this, asset, archive](const std::string& error) {
        console::print("GAF Error:" + error);
        if (archive)
            problems::report(fmt::format("missing asset: {} ({})", asset.path, error));
        _queue.remove(asset);
        endConversion(asset);
    };
    if (!archive)
        return onError(fmt::format("there are no bytes of {}", asset.name));

    const auto onUnpacked = [this, asset, onError](UnpackedBundle unpacked) {
        // Assembly can still reject what was unpacked; that counts as a failure like an error from
        // the worker.
        try {
            _bundles.insert_or_assign(asset.name, std::move(unpacked).assemble());
        } catch (const DecodeError& error) {
            return onError(error.what());
        }
        // What the bundle needs of the archive it has taken, or reads from the archive's file.
        _queue.remove(asset);
        console::print("Succesfully converted GAF Bundle: " + asset.name);
        endConversion(asset);
    };
    // Taken out of the map whether it fits or not, so that no old result is left for a later load.
    // It is used only if it was made from these very bytes.
    const auto early = _unpacking.extract(asset.name);
    if (!early.empty() && early.mapped()->archive == archive) {
        // A plain pointer, since a `Ref` kept in the record's own `then` would keep the record
        // alive in a circle. While the worker is busy its callbacks hold the record, and if it has
        // finished, `early` does until this method returns.
        Unpacking* const unpacking = early.mapped().get();
        unpacking->then = [unpacking, onUnpacked, onError] {
            unpacking->bundle ? onUnpacked(std::move(*unpacking->bundle)) : onError(*unpacking->error);
        };
        // The worker may have finished before `then` was set, in which case its own call of `end`
        // found nothing to run.
        if (unpacking->bundle || unpacking->error)
            unpacking->end();
        return;
    }
    // Without a matching early result, the whole unpacking happens now.
    const files::Path path = resources::fileBehind(asset.path);
    resources::produce(
        _scope, [archive, path] { return UnpackedBundle::unpack(archive, path); }, onUnpacked, onError);
}

void AssetsManager::endConversion(const AssetDescriptor& asset)
{
    _converting.erase(asset.name);
    std::erase_if(_pending, [&](const AssetDescriptor& other) { return other.isSameFile(asset); });
    // Last, because the completion callback may start another load, which must find this bundle's
    // marks gone.
    if (_pending.empty())
        finishLoad();
}

void AssetsManager::finishLoad()
{
    // Both callbacks are taken out before they run, so those of a load started from `onComplete`
    // are not overwritten. Progress reaches 1 before completion is told.
    const Callback onComplete = std::exchange(_onComplete, [] {});
    std::exchange(_onProgress, [](double) {})(1);
    onComplete();
}

void AssetsManager::removeAssets(const Paths& assetsPaths)
{
    for (const std::string& path : assetsPaths) {
        const AssetDescriptor asset = describe(path);
        _queue.remove(asset);
        if (asset.kind() == Kind::bundle) {
            _bundles.erase(asset.name);
            // An unpacking under way runs on to its end, but its result is no longer found here.
            _unpacking.erase(asset.name);
        }
    }
}

Ref<Texture> AssetsManager::getTexture(std::string_view name) const
{
    Ref<Texture> texture = _queue.getTexture(name);
    if (!texture)
        problems::report(fmt::format("missing texture: {}", name));
    return texture;
}

std::vector<Ref<Texture>> AssetsManager::getTextures(std::string_view prefix) const
{
    std::vector<Ref<Texture>> textures = _queue.getTextures(prefix);
    if (textures.empty())
        problems::report(fmt::format("missing texture: {}*", prefix));
    return textures;
}

const ClipBundle* AssetsManager::findBundle(std::string_view animation, std::string_view bundle) const
{
    // Null covers both a bundle that isn't loaded and one without that clip. The pointer is the
    // map's, so it is for use at once and not for keeping.
    const auto found = _bundles.find(bundle.empty() ? animation : bundle);
    return found != _bundles.end() && found->second->hasClip(animation) ? found->second.get() : nullptr;
}

Ref<Clip> AssetsManager::createGAFAnimation(std::string_view animation, std::string_view bundle) const
{
    if (const ClipBundle* found = findBundle(animation, bundle))
        return found->createClip(animation);
    problems::report(fmt::format("missing clip: {} in {}", animation, bundle.empty() ? animation : bundle));
    return nullptr;
}

bool AssetsManager::hasGAFAnimation(std::string_view animation, std::string_view bundle) const
{
    return findBundle(animation, bundle) != nullptr;
}

Ref<Texture> AssetsManager::getGAFTexture(std::string_view textureName, std::string_view animation,
                                          std::string_view bundle) const
{
    const ClipBundle* found = findBundle(animation, bundle);
    // A missing bundle and a missing region both end in the one report below.
    Ref<Texture> texture = found ? found->region(textureName, animation) : nullptr;
    if (!texture)
        problems::report(fmt::format("missing texture: {} of the clip {}", textureName, animation));
    return texture;
}

void AssetsManager::loadPhoto(std::string_view fullPath, const Ref<Image>& frame, PhotoLoader::OnPhoto onComplete,
                              Callback onError)
{
    _photos.load(fullPath, frame, std::move(onComplete), std::move(onError));
}

Handle AssetsManager::loadData(std::string_view path, std::function<void(const Bytes&)> onComplete, Callback onError,
                               std::string_view format)
{
    // The format is compared now, because the view may be gone by the time the content arrives.
    // Binary content is passed on untouched, even if it starts with the same three bytes.
    const auto onContent = [onComplete, isText = format == "text"](Bytes content) {
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (isText && content.starts_with(byteOrderMark))
            content.erase(0, byteOrderMark.size());
        if (onComplete)
            onComplete(content);
    };
    return resources::fetch(_scope, path, onContent, [onError](const std::string&) {
        if (onError)
            onError();
    });
}

Ref<Texture> AssetsManager::rasterize(std::string_view name, Bitmap picture)
{
    if (name.empty() || picture.pixels.empty())
        return nullptr;
    // The first picture under a name stays; a later one is ignored until the texture is removed.
    if (!hasTexture(name))
        _queue.addTexture(name, Texture::fromBitmap(std::move(picture), std::string(name)));
    return getTexture(name);
}

Ref<Texture> AssetsManager::rasterize(std::string_view name, const Ref<DisplayObject>& object, bool transparent, bool,
                                      std::optional<Matrix> matrix)
{
    if (name.empty() || !object)
        return nullptr;
    // Checked before drawing, so a known name costs no rendering.
    if (hasTexture(name))
        return getTexture(name);

    try {
        const Rect bounds = object->boundsUnder(matrix.value_or(Matrix{}));
        // The area starts at the origin, not at the object's left top corner. Bounds from -5 to
        // 20.3 across give a width of 21, and the 5 units left of zero are cut off; bounds that
        // start at 10 keep an empty margin of 10.
        const Rect area{0, 0, std::ceil(bounds.right()), std::ceil(bounds.bottom())};
        if (area.isEmpty())
            throw std::invalid_argument("there is nothing to draw");
        const auto canvas = make<RenderTexture>(area.width, area.height);
        // The canvas gets a black ground first, as the object is drawn over it.
        if (!transparent)
            canvas->draw(*make<Quad>(area.width, area.height, 0x000000));
        // Without a matrix this is the identity, so the object's own position, scale and rotation
        // don't show in the picture.
        drawUnder(matrix.value_or(Matrix{}), *object, *canvas);
        _queue.addTexture(name, canvas->subTexture(area, std::string(name)));
        return getTexture(name);
    } catch (const std::exception& error) {
        // An empty area ends here too, so the caller gets null and not an exception.
        console::print(fmt::format("A picture cannot be drawn: {}", error.what()));
        return nullptr;
    }
}

} // namespace lunaveil
