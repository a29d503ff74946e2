#pragma once

#include "platform/base/Files.h"
#include "platform/base/Time.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// The bytes that each address has written to a file in a day, so that neither one address nor many together can push
/// out what others wrote.
///
/// Until the day's total is written, an address may write up to `perAddress`. Past the total, it may write only while
/// it holds less than its fair part: the total over the addresses that wrote that day, never less than `floor`. So the
/// addresses that hold the most are the ones refused, and a newcomer is still heard. Once `MOST_ADDRESSES` have
/// written, those that come after share one count, so memory stays bounded and no address's count is ever forgotten.
///
/// Unlike `Shares`, what was written can't be given back to make room, so this counts bytes and never evicts.
class DailyShares {
public:
    static constexpr size_t MOST_ADDRESSES = 256;

    struct Limits {
        size_t total = 0;
        size_t perAddress = 0;
        size_t floor = 0;
    };

    explicit DailyShares(Limits limits) : _limits(limits) {}

    /// Starts a new day if one is due (a clock that is set back starts one too); true when it did.
    bool renew();
    /// Counts `bytes` for the address; false, and counts nothing, beyond its share.
    bool take(const std::string& address, size_t bytes);

private:
    Limits _limits;
    Millis _since{-1};
    size_t _written = 0;
    TextMap<size_t> _byAddress;
};

/// A file of JSON lines for the server's owner to read, with each address's share of each day (see `DailyShares`).
///
/// The file becomes NAME.old, in place of the last, only as a day begins and when it holds `MAX_SIZE` or more: a day's
/// lines are never pushed out by those of the same day.
class Journal {
public:
    static constexpr size_t MAX_SIZE = 4 << 20;
    static constexpr size_t SHARE = MAX_SIZE / 8;
    static constexpr size_t FLOOR = MAX_SIZE / DailyShares::MOST_ADDRESSES;

    explicit Journal(files::Path file) : _file(std::move(file)) {}

    /// Adds the time to the record. False, and writes nothing, when the address has used up its share.
    bool append(Value record, const std::string& address);

private:
    files::Path _file;
    /// A day has begun since the last line was written.
    bool _rotationDue = false;
    DailyShares _shares{{.total = MAX_SIZE, .perAddress = SHARE, .floor = FLOOR}};
};

} // namespace lunaveil
