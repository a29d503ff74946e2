#include "server/web/Journal.h"

#include "platform/base/Json.h"
#include "platform/base/Loop.h"

#include <fstream>

namespace lunaveil {

bool DailyShares::take(const std::string& address, size_t bytes)
{
    // By the date; a clock that is set back starts a new day.
    const Millis now = Loop::current().wallTime();
    if (_written.empty() || now < _since || now - _since >= std::chrono::days(1) ||
        (_written.size() >= MOST_ADDRESSES && !_written.contains(address))) {
        _written.clear();
        _since = now;
    }
    size_t& written = _written[address];
    if (written + bytes > _bytesPerDay) {
        if (written == 0)
            _written.erase(address);
        return false;
    }
    written += bytes;
    return true;
}

bool Journal::append(Value record, const std::string& address)
{
    record.set("received", Loop::current().wallTime().count());
    const std::string line = json::stringify(record) + '\n';
    if (!_shares.take(address, line.size()))
        return false;

    std::error_code missing;
    const auto size = file_size(_file, missing);
    if (missing)
        files::createPrivateFolder(_file.parent_path());
    else if (size + line.size() > MAX_SIZE)
        rename(_file, _file.string() + ".old");

    if (!(std::ofstream(_file, std::ios::app | std::ios::binary) << line << std::flush))
        throw files::FileError(_file.string() + ": cannot be written");
    return true;
}

} // namespace lunaveil
