#pragma once

#include "core/ui/View.h"
#include "multi/model/vos/Price.h"

namespace lunaveil {

/// A currency symbol with a number beside it. A bet that has any cash in it is shown as its cash alone.
class BetAmount : public View {
public:
    /// Stands where the symbol's entry says, but centred across `background`.
    BetAmount(Price bet, std::string_view symbolKey, std::string_view textKey, const DisplayObject& background);

    const Ref<Image>& symbol() const { return _symbol; }
    int32_t amount() const;
    void setAmount(int32_t amount);

private:
    Ref<Image> _symbol;
    Ref<TextField> _txtAmount;
};

} // namespace lunaveil
