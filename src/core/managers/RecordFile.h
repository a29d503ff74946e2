#pragma once

#include "platform/base/Files.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// A file that holds one AMF 3 object, for its owner's eyes only. A write leaves the old record or the new
/// one, and a file that could not be read is set aside as "NAME.damaged-N" rather than overwritten.
class RecordFile {
public:
    /// Failures go to the console, behind the given words.
    RecordFile(files::Path path, std::string readFailure, std::string writeFailure);

    /// An empty object when the file is missing or unreadable.
    Value read();
    bool write(const Value& record);

private:
    std::error_code setAsideIfDamaged();

    files::Path _path;
    std::string _readFailure;
    std::string _writeFailure;
    bool _isDamaged = false;
};

} // namespace lunaveil
