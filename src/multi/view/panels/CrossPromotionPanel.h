#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// Shows the other games of one promotion slot, one at a time; a touch of the picture opens that game's page.
class CrossPromotionPanel : public Panel {
public:
    static inline bool ENABLE_PLAY_BUTTON = false;

private:
    void createChildren() override;
    void addArrow(std::string_view key, int direction);
    void onPlay();

    std::string _slot;
    Ref<Image> _picture;
};

} // namespace lunaveil
