/*
 * Keeps one record on disk through failed reads and interrupted writes. A read that fails moves
 * the damaged file aside, puts the fallback in its place and tries again. A write links the
 * current file as the fallback and replaces it without waiting for the disk, and a thread then
 * confirms the new file and removes the fallback. `_mutex` guards the write count and the flag
 * that both threads use.
 */
#include "core/managers/RecordFile.h"

#include "platform/base/Amf3.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/FileSync.h"

#include <fmt/format.h>

namespace lunaveil {

RecordFile::RecordFile(files::Path path, std::string readFailure, std::string writeFailure)
    : _path(std::move(path)), _fallback(_path.string() + ".old"), _readFailure(std::move(readFailure)),
      _writeFailure(std::move(writeFailure))
{
}

RecordFile::Reading RecordFile::readFile(const files::Path& path)
{
    try {
        const std::optional<Bytes> bytes = files::readIfPresent(path);
        Value record = bytes ? amf3::decode(*bytes) : Value::object();
        if (!record.isObject())
            throw DecodeError("it holds no record");
        return {std::move(record), {}};
    } catch (const std::runtime_error& error) {
        return {{}, error.what()};
    }
}

void RecordFile::readAhead()
{
    if (!_ahead.valid())
        _ahead = std::async(std::launch::async, readFile, _path);
}

Value RecordFile::read()
{
    // `get` empties the future, so a result read ahead serves one `read`; the next goes to the
    // file.
    Reading reading = _ahead.valid() ? _ahead.get() : readFile(_path);
    if (!reading.failure)
        return std::move(reading.record);
    console::print(_readFailure + *reading.failure);
    _isDamaged = true;
    std::error_code error = setAsideIfDamaged();
    if (!error)
        std::filesystem::rename(_fallback, _path, error);
    // The fallback may be damaged too. The second round then sets it aside as well, finds nothing
    // left to rename and ends with an empty object.
    return error ? Value::object() : read();
}

bool RecordFile::write(const Value& record)
{
    try {
        if (const std::error_code error = setAsideIfDamaged())
            throw std::system_error(error, "cannot set aside " + _path.string());
        replace(amf3::encode(record));
        return true;
    } catch (const std::exception& error) {
        console::print(_writeFailure + error.what());
        return false;
    }
}

void RecordFile::replace(ByteView bytes)
{
    const std::lock_guard lock(_mutex);
    std::error_code error;
    std::filesystem::create_hard_link(_path, _fallback, error);
    // A fallback that is already there holds an older confirmed record and is kept. On any other
    // error, such as a first write with no file to link, there is none, so the file is replaced
    // atomically instead.
    if (error && error != std::errc::file_exists)
        return files::replaceAtomically(_path, bytes, files::Access::ownerOnly);

    files::replaceUnsynced(_path, bytes, files::Access::ownerOnly);
    ++_writes;
    if (!std::exchange(_confirming, true))
        _confirmer = std::jthread([this] { confirmWrites(); });
}

void RecordFile::confirmWrites()
{
    std::unique_lock lock(_mutex);
    bool confirmed = false;
    // If write 2 lands while write 1 is being synced, `seen` is 1 and `_writes` is 2, so the loop
    // syncs again.
    for (uint64_t seen = 0; seen != _writes;) {
        seen = _writes;
        lock.unlock();
        confirmed = files::sync(_path);
        lock.lock();
    }
    if (std::error_code ignored; confirmed)
        std::filesystem::remove(_fallback, ignored);
    _confirming = false;
}

std::error_code RecordFile::setAsideIfDamaged()
{
    std::error_code error;
    if (!_isDamaged)
        return error;

    files::Path spare;
    for (int number = 1; spare.empty() || std::filesystem::exists(spare, error); ++number)
        spare = fmt::format("{}.damaged-{}", _path.string(), number);
    std::filesystem::rename(_path, spare, error);
    if (error == std::errc::no_such_file_or_directory)
        error.clear();
    _isDamaged = static_cast<bool>(error);
    return error;
}

} // namespace lunaveil
