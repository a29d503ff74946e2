#pragma once

#include "platform/base/Scope.h"

#include <string>

namespace lunaveil {

class AssetQueue;
class Image;
class Texture;

/// Brings photos into frames. Their addresses come from other players, so a photo is a texture that is held
/// already or a modest picture on the web, and never a local file. Each is fetched once.
class PhotoLoader {
public:
    static constexpr size_t MAX_BYTES = 4 << 20;
    static constexpr size_t MAX_PIXELS = 2048 * 2048;

    using OnPhoto = std::function<void(const Ref<Texture>&)>;

    explicit PhotoLoader(AssetQueue& store) : _store(store) {}

    void load(std::string_view address, const Ref<Image>& frame, OnPhoto onComplete, Callback onError);

private:
    struct Order {
        std::string address;
        WeakRef<Image> frame;
        OnPhoto onComplete;
        Callback onError;

        /// Null stands for a failure.
        void deliver(const Ref<Texture>& photo) const;
    };

    void fetch(const std::string& address);
    void deliverAll(const std::string& address);

    AssetQueue& _store;
    std::vector<Order> _orders;
    Scope _fetches;
};

} // namespace lunaveil
