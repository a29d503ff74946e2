#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// A panel of two big pictures to choose between. A touch lights one up as it begins and chooses it as it ends,
/// wherever that is; the choice closes the panel.
class ChoicePanel : public Panel {
protected:
    /// The frame, and the rays, hidden at `raysKey`.
    void createFrame(std::string_view layoutKey, std::string_view title, std::string_view raysKey);
    void addChoice(std::string_view key, std::string_view textureName, std::string_view label, std::string raysKey,
                   Callback choose);
    /// In debug mode, lets Ctrl+Shift+L step through the saloon's levels to pick the one that is dealt.
    void offerLevelPreselection(std::string environment);

private:
    void pressSelector(std::string_view raysKey);
    void onChoice(const Callback& choose);

    Ref<Image> _rays;
    bool _chosen = false;
};

} // namespace lunaveil
