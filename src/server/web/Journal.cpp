/*
 * Appends JSON lines to a file within daily limits on bytes. `append` writes out the line first,
 * as the limit counts its full length, then claims the share, and only then touches the file.
 */
#include "server/web/Journal.h"

#include "platform/base/Json.h"
#include "platform/base/Loop.h"

#include <fstream>

namespace lunaveil {

namespace {
/// Where the addresses beyond the most that are counted one by one are counted together.
const std::string LATECOMERS;
} // namespace

bool DailyShares::renew()
{
    const Millis now = Loop::current().wallTime();
    if (_since.count() >= 0 && now >= _since && now - _since < std::chrono::days(1))
        return false;
    _since = now;
    _written = 0;
    _byAddress.clear();
    return true;
}

bool DailyShares::take(const std::string& address, size_t bytes)
{
    renew();
    const bool counted = _byAddress.contains(address) || _byAddress.size() < MOST_ADDRESSES;
    const std::string& key = counted ? address : LATECOMERS;
    const auto found = _byAddress.find(key);
    const size_t held = found == _byAddress.end() ? 0 : found->second;
    const size_t writers = _byAddress.size() + (found == _byAddress.end() ? 1 : 0);
    // `writers` counts this address too, so it is at least 1. With a total of 4 MiB, 8 writers get
    // 512 KiB each.
    const size_t fair = std::max(_limits.floor, _limits.total / writers);
    if (held + bytes > _limits.perAddress || (_written + bytes > _limits.total && held >= fair))
        return false;
    _byAddress[key] += bytes;
    _written += bytes;
    return true;
}

bool Journal::append(Value record, const std::string& address)
{
    record.set("received", Loop::current().wallTime().count());
    const std::string line = json::stringify(record) + '\n';
    // Renewed here because `take` ignores the result of its own call. The flag is only ever raised
    // at this point, so a rotation stays due when the day's first line is refused.
    _rotationDue |= _shares.renew();
    if (!_shares.take(address, line.size()))
        return false;

    std::error_code missing;
    const auto size = file_size(_file, missing);
    if (missing)
        files::createPrivateFolder(_file.parent_path());
    else if (_rotationDue && size >= MAX_SIZE)
        rename(_file, _file.string() + ".old");
    _rotationDue = false;

    if (!(std::ofstream(_file, std::ios::app | std::ios::binary) << line << std::flush))
        throw files::FileError(_file.string() + ": cannot be written");
    return true;
}

} // namespace lunaveil
