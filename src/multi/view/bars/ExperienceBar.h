#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class LinearProgress;

/// Shows the player's level and the way to the next; while it is pressed, also the points still needed.
class ExperienceBar : public View {
public:
    static inline bool ENABLE_XP_SUPPORT = true;
    static inline bool ENABLE_XP_POINTS = true;

    ExperienceBar();

private:
    void addToolTip();
    void refresh();

    Ref<LinearProgress> _progress;
    Ref<TextField> _txtLevel;
    Ref<TextField> _txtPoints;
};

} // namespace lunaveil
