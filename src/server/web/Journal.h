#pragma once

#include "platform/base/Files.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// A file of JSON lines for the server's owner to read. When it is full it becomes NAME.old, in place of the last.
class Journal {
public:
    static constexpr size_t MAX_SIZE = 4 << 20;

    explicit Journal(files::Path file) : _file(std::move(file)) {}

    /// Adds the time to the record.
    void append(Value record) const;

private:
    files::Path _file;
};

} // namespace lunaveil
