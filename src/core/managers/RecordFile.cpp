#include "core/managers/RecordFile.h"

#include "platform/base/Amf3.h"
#include "platform/base/Diagnostics.h"

#include <fmt/format.h>

namespace lunaveil {

RecordFile::RecordFile(files::Path path, std::string readFailure, std::string writeFailure)
    : _path(std::move(path)), _readFailure(std::move(readFailure)), _writeFailure(std::move(writeFailure))
{
}

Value RecordFile::read()
{
    try {
        const std::optional<Bytes> bytes = files::readIfPresent(_path);
        const Value record = bytes ? amf3::decode(*bytes) : Value::object();
        if (!record.isObject())
            throw DecodeError("it holds no record");
        return record;
    } catch (const std::runtime_error& error) {
        console::print(_readFailure + error.what());
        _isDamaged = true;
        setAsideIfDamaged();
        return Value::object();
    }
}

bool RecordFile::write(const Value& record)
{
    try {
        if (const std::error_code error = setAsideIfDamaged())
            throw std::system_error(error, "cannot set aside " + _path.string());
        files::replaceAtomically(_path, amf3::encode(record), files::Access::ownerOnly);
        return true;
    } catch (const std::exception& error) {
        console::print(_writeFailure + error.what());
        return false;
    }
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
