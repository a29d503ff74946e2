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

    /// Whether the drawer is open; the bar announces each change with `Event::CHANGE`.
    bool isOpen() const;
    /// The top of the open drawer, on the stage, for what must give way to it.
    static float drawerTop();

private:
    void onToggle();
    void onRootTouch(const TouchEvent& event);
    void fold();
    void layOut();
    void showDim(bool shown);

    Ref<Button> _toggle;
    Ref<Quad> _dim;
    /// Made at the first press.
    Ref<Panel> _settingsPanel;
};

} // namespace lunaveil
