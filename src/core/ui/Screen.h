#pragma once

#include "core/events/InitObj.h"
#include "core/ui/View.h"

namespace lunaveil {

/// One of the full-stage views that the screens manager shows in turn. It lives as long as the application.
class Screen : public View {
public:
    /// An override calls this first, then builds its children unless they are `created`.
    virtual void show(InitObj input = {}) { initObj = std::move(input); }
    /// An override stops its work and, when assets are unloaded, disposes its children and clears `created`.
    virtual void hide() {}
    /// The paths of what must be loaded before the screen shows with that input.
    virtual std::vector<std::string> getRequiredAssets(const InitObj& = {}) { return {}; }
    virtual std::vector<std::string> getAssetsToUnload() { return {}; }

protected:
    template <class T>
    const T& input() const
    {
        return inputAs<T>(initObj);
    }

    /// What the screen was last shown with.
    InitObj initObj;
    bool created = false;
};

} // namespace lunaveil
