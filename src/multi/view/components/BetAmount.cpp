/*
 * Pairs a currency icon with a number and keeps the amount solely as the text of its field, so
 * reading it back means parsing that text.
 */
#include "multi/view/components/BetAmount.h"

#include "core/utils/AlignUtil.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

BetAmount::BetAmount(Price bet, std::string_view symbolKey, std::string_view textKey, const DisplayObject& background)
{
    _symbol = addImage(symbolKey, bet.cash != 0 ? "bars/cash" : "bars/coin");
    _txtAmount = addText(textKey);
    _txtAmount->setAutoScale(false);
    _txtAmount->setAutoSize(AutoSize::horizontal);
    setAmount(bet.cash != 0 ? bet.cash : bet.coins);

    setPosition(_symbol->position());
    // The view has taken over the symbol's place, so the text is made relative to it before the
    // symbol moves to the origin; afterwards that offset would be gone.
    _txtAmount->setPosition(_txtAmount->position() - _symbol->position());
    _symbol->setPosition(0, 0);
    AlignUtil::center(background.bounds(), this);
}

int32_t BetAmount::amount() const
{
    return Value(_txtAmount->text()).toInt();
}

void BetAmount::setAmount(int32_t amount)
{
    _txtAmount->setText(std::to_string(amount));
}

} // namespace lunaveil
