#pragma once

#include "platform/base/Files.h"
#include "platform/base/Time.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// The bytes that each address has written today, so that one address, or a few, can't fill a file that others write
/// to as well.
class DailyShares {
public:
    /// Past this, the day is started afresh rather than counting one more address.
    static constexpr size_t MOST_ADDRESSES = 10'000;

    explicit DailyShares(size_t bytesPerDay) : _bytesPerDay(bytesPerDay) {}

    /// Counts `bytes` for the address; false, and counts nothing, beyond its share.
    bool take(const std::string& address, size_t bytes);

private:
    size_t _bytesPerDay;
    Millis _since{};
    TextMap<size_t> _written;
};

/// A file of JSON lines for the server's owner to read. When it is full it becomes NAME.old, in place of the last.
///
/// Each address may add only `SHARE` a day: one that reports without end takes 8 days to fill the file, and it takes
/// many addresses to push everyone else's lines out sooner.
class Journal {
public:
    static constexpr size_t MAX_SIZE = 4 << 20;
    static constexpr size_t SHARE = MAX_SIZE / 8;

    explicit Journal(files::Path file) : _file(std::move(file)) {}

    /// Adds the time to the record. False, and writes nothing, when the address has used up its share.
    bool append(Value record, const std::string& address);

private:
    files::Path _file;
    DailyShares _shares{SHARE};
};

} // namespace lunaveil
