#pragma once

#include "platform/base/Files.h"

namespace lunaveil {

/// A fresh folder that is removed, with all in it, when the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const files::Path& path() const { return _path; }
    files::Path operator/(const files::Path& name) const { return _path / name; }

private:
    files::Path _path;
};

} // namespace lunaveil
