/*
 * Supplies the parts that the alerts share: frame, symbol and close control. createFrame must come
 * first, because it stores the layout key from which the other element keys are made.
 */
#include "multi/view/alerts/GameAlert.h"

#include "core/managers/LayoutManager.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"

#include <fmt/format.h>

namespace lunaveil {

void GameAlert::createFrame(std::string_view layoutKey, std::string titleText, std::string messageText)
{
    // Set before the first keyOf call below, which reads it.
    _layoutKey = layoutKey;
    support = addNineSlice(keyOf("support"), "panels/alertBack");
    title = std::move(titleText);
    titleStyle = LayoutManager::askStyle(keyOf("titleStyle"));
    message = std::move(messageText);
    messageStyle = LayoutManager::askStyle(keyOf("messageStyle"));
}

void GameAlert::addSymbol(std::string_view key, std::string_view textureName)
{
    // Index 0 puts the symbol behind the children added so far, including the background.
    setChildIndex(*addImage(key, textureName), 0);
}

void GameAlert::addCloseControl()
{
    closeSupport = addImage(keyOf("closeSupport"), "panels/closeSupport");
    closeButton = addButton(keyOf("closeButton"), "panels/closeButton", closer());
}

std::string GameAlert::keyOf(std::string_view element) const
{
    return fmt::format("{}.{}", _layoutKey, element);
}

} // namespace lunaveil
