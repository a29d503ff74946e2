#include "core/managers/assets/PhotoLoader.h"

#include "core/managers/assets/AssetQueue.h"
#include "core/managers/assets/Resources.h"
#include "platform/display/Image.h"
#include "platform/display/Pictures.h"
#include "platform/net/HttpClient.h"

namespace lunaveil {

void PhotoLoader::Order::deliver(const Ref<Texture>& photo) const
{
    if (!photo) {
        if (onError)
            onError();
        return;
    }
    if (const Ref<Image> image = frame.lock(); image && !image->isDisposed())
        image->setTexture(photo);
    if (onComplete)
        onComplete(photo);
}

void PhotoLoader::load(std::string_view address, const Ref<Image>& frame, OnPhoto onComplete, Callback onError)
{
    // Lists reuse their frames: a slow photo must not land on the player who has the frame by then.
    for (Order& earlier : _orders)
        if (earlier.frame.lock() == frame)
            earlier.frame.reset();
    if (address.empty())
        return;

    const Order order{std::string(address), frame, std::move(onComplete), std::move(onError)};
    if (const Ref<Texture> held = _store.getTexture(address))
        return order.deliver(held);

    const bool isOnItsWay = std::ranges::find(_orders, address, &Order::address) != _orders.end();
    _orders.push_back(order);
    if (!isOnItsWay)
        fetch(order.address);
}

void PhotoLoader::fetch(const std::string& address)
{
    if (!HttpClient::isWebAddress(address)) {
        _fetches.post([this, address] { deliverAll(address); });
        return;
    }
    const auto onBitmap = [this, address](Bitmap bitmap) {
        _store.addTexture(address, Texture::fromBitmap(std::move(bitmap), address));
        deliverAll(address);
    };
    const auto onResponse = [this, address, onBitmap](HttpResponse& response) {
        if (!response.ok())
            return deliverAll(address);
        const auto decode = [file = std::move(response.body)] { return pictures::decode(file, MAX_PIXELS); };
        resources::produce(_fetches, decode, onBitmap, [this, address](const std::string&) { deliverAll(address); });
    };
    HttpClient::current().send(_fetches, {.url = address, .maxResponseSize = MAX_BYTES}, onResponse);
}

void PhotoLoader::deliverAll(const std::string& address)
{
    std::vector<Order> due;
    for (Order& order : std::exchange(_orders, {}))
        (order.address == address ? due : _orders).push_back(std::move(order));

    const Ref<Texture> photo = _store.getTexture(address);
    for (const Order& order : due)
        order.deliver(photo);
}

} // namespace lunaveil
