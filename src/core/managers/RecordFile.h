#pragma once

#include "platform/base/Files.h"
#include "platform/base/Value.h"

#include <future>
#include <mutex>
#include <thread>

namespace lunaveil {

/// A file that holds one AMF 3 object, for its owner's eyes only. A write leaves the old record or the new
/// one, and a file that could not be read is set aside as "NAME.damaged-N" rather than overwritten.
///
/// Writes come in the middle of play, and a busy disk can take a second to confirm one. So the waiting is left to a
/// thread, and until it is over the last confirmed record stays as "NAME.old", to fall back on after a power cut.
class RecordFile {
public:
    /// Failures go to the console, behind the given words.
    RecordFile(files::Path path, std::string readFailure, std::string writeFailure);

    /// Reads and decodes the file on a worker thread, for the next `read` to take.
    void readAhead();
    /// An empty object when the file is missing or unreadable.
    Value read();
    bool write(const Value& record);

private:
    /// The record, or why there is none. Touches nothing but the file.
    struct Reading {
        Value record;
        std::optional<std::string> failure;
    };
    static Reading readFile(const files::Path& path);

    std::error_code setAsideIfDamaged();
    void replace(ByteView bytes);
    void confirmWrites();

    files::Path _path;
    files::Path _fallback;
    std::string _readFailure;
    std::string _writeFailure;
    bool _isDamaged = false;
    std::future<Reading> _ahead;

    std::mutex _mutex;
    uint64_t _writes = 0;
    bool _confirming = false;
    /// Last, so that it has finished before the rest goes.
    std::jthread _confirmer;
};

} // namespace lunaveil
