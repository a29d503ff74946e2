/*
 * Keeps one current device per thread and filters what goes out to the system. Each constructor
 * saves the device it displaces in `_previous` and the destructor puts that one back, so the
 * devices of a thread must be destroyed in the reverse order of their construction. An exit is
 * only recorded and announced here.
 */
#include "platform/device/Device.h"

#include "platform/base/Diagnostics.h"

#include <algorithm>
#include <stdexcept>

namespace lunaveil {
namespace {

thread_local Device* currentDevice = nullptr;

class NoLogin : public LoginService {
public:
    bool isSupported() const override { return false; }
    void initialise() override {}
    std::optional<AccessToken> accessToken() const override { return std::nullopt; }
    void login(const std::vector<std::string>&) override {}
    void logout() override {}
};

bool isSafeToOpen(std::string_view address)
{
    const bool hasKnownScheme =
        address.starts_with("http://") || address.starts_with("https://") || address.starts_with("mailto:");
    // The unsigned parameter keeps UTF-8 bytes, which are 0x80 or more, from comparing as negative
    // and being refused like a tab or a newline.
    return hasKnownScheme && std::ranges::none_of(address, [](unsigned char c) { return c < ' '; });
}

} // namespace

Device::Device(DeviceKind kind)
    : _info(DeviceInfo::of(kind)), _login(make<NoLogin>()), _previous(std::exchange(currentDevice, this))
{
}

Device::~Device()
{
    currentDevice = _previous;
}

Device& Device::current()
{
    if (!currentDevice)
        throw std::logic_error("No device exists on this thread");
    return *currentDevice;
}

bool Device::exists()
{
    return currentDevice != nullptr;
}

void Device::exit(std::string failure)
{
    // Both fields are set before the event, so a listener can already read `failure()`.
    _exitRequested = true;
    _failure = std::move(failure);
    dispatchEventWith(EXIT_REQUESTED);
}

bool Device::openAddress(const std::string& address, std::string_view window)
{
    if (isSafeToOpen(address))
        return open(address, window);
    console::print("Refused to open an address that is not http, https or mailto");
    return false;
}

} // namespace lunaveil
