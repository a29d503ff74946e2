#pragma once

#include "core/ui/View.h"

namespace lunaveil {

struct HelperVO;

/// Explains the helper under the player's finger, with its price.
class HelperToolTip : public View {
public:
    HelperToolTip();

    /// Any name that is no helper's stands for the done button. `pos` is the middle of the control's top.
    void update(std::string_view helper, Point pos);

private:
    void showTexts(std::string_view helper);
    void showPrice(const HelperVO* helper);

    Ref<Image> _support;
    Ref<TextField> _txtTitle;
    Ref<TextField> _txtBody;
    Ref<TextField> _txtAmount;
    Ref<Image> _icon;
};

} // namespace lunaveil
