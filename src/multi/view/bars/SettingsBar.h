#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class Panel;
class Quad;
class TouchEvent;

/// The settings toggle in a screen's bottom-left corner, with the drawer that grows out of it. It places itself.
class SettingsBar : public View {
public:
    SettingsBar();
    /// Takes the drawer with it.
    void dispose() override;

private:
    void onToggle();
    void onRootTouch(const TouchEvent& event);
    void fold();
    void layOut();

    Ref<Button> _toggle;
    Ref<Quad> _dim;
    /// Made at the first press.
    Ref<Panel> _settingsPanel;
};

} // namespace lunaveil
