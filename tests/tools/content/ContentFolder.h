#pragma once

#include "content/Build.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil::content {

/// A fixture with a folder to write sources into.
class ContentFolder : public testing::Test {
protected:
    Path write(const Path& name, std::string_view text) const
    {
        files::write(folder / name, text);
        return folder / name;
    }

    /// What the compiler says about `action`, without the folder's name; empty when it has no complaint.
    std::string complaintAbout(const std::function<void()>& action) const
    {
        try {
            action();
            return {};
        } catch (const ContentError& error) {
            return std::string(error.what()).substr(folder.path().string().size() + 1);
        }
    }

    TempFolder folder;
    Cache cache{folder / "cache", "1"};
};

} // namespace lunaveil::content
