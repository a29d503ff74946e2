/*
 * Adds a sign-in button to a view that the caller owns and, for a registered guest, puts a
 * currency symbol inside it.
 */
#include "multi/view/components/SignInButton.h"

#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/model/UserModel.h"
#include "platform/display/Image.h"

namespace lunaveil {

Ref<Button> addSignInButton(View& view, const std::string& layoutRoot, Callback action)
{
    const Ref<Button> button = view.addButton(layoutRoot + ".facebookButton", "facebookButton",
                                              View::lang("button_facebook"), std::move(action));
    if (Context::isRegisteredGuest()) {
        const Ref<Image> symbol = UserModel::MERGE_GUEST_CURRENCY == UserModel::CASH_CURRENCY
                                      ? view.addImage(layoutRoot + ".cashSymbol", "bars/cash")
                                      : view.addImage(layoutRoot + ".coinSymbol", "bars/coin");
        // The layout places the symbol in the view, but its new parent is in the button. A symbol
        // at (120, 50) on a button at (100, 40) becomes (20, 10).
        symbol->setPosition(symbol->position() - button->position());
        button->container()->addChild(symbol);
    }
    return button;
}

} // namespace lunaveil
