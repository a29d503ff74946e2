/*
 * Builds the children of a view from asset names and layout keys. A builder fetches its textures
 * through the shared ASSETS_MANAGER, makes the object and hands it to add, which places it by its
 * key; addText takes a styled field straight to addChild instead. Sub-entries such as a grid or a
 * label style are found under the key with a suffix.
 */
#include "core/ui/View.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "core/utils/ViewUtil.h"
#include "platform/clips/Clip.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

std::string subKey(std::string_view key, std::string_view field)
{
    return std::string(key).append(".").append(field);
}

PlainStyle labelStyleOf(std::string_view key, std::string_view label)
{
    // A button without a label needs no style for one, but may have it for a label that comes later.
    const std::string styleKey = subKey(key, "label");
    // A label that is given makes its style required, while an empty one merely asks for it.
    return {label.empty() ? LayoutManager::ask(styleKey) : LayoutManager::require(styleKey), styleKey};
}

} // namespace

Ref<Texture> View::texture(std::string_view name)
{
    return ASSETS_MANAGER ? ASSETS_MANAGER->getTexture(name) : nullptr;
}

Ref<Image> View::addImage(std::string_view key, std::string_view textureName)
{
    return add(key, make<Image>(texture(textureName)));
}

Ref<NineSliceImage> View::addNineSlice(std::string_view key, std::string_view textureName)
{
    return add(key, make<NineSliceImage>(texture(textureName), LayoutManager::askRectangle(subKey(key, "grid"))));
}

Ref<TextField> View::addText(std::string_view key, std::string_view text)
{
    auto field = ViewUtil::createTextFieldFromStyle(LayoutManager::askStyle(key));
    field->setText(text);
    return addChild(std::move(field));
}

Ref<Button> View::addButton(std::string_view key, std::string_view textureName, Callback action)
{
    return addButton(key, textureName, {}, std::move(action));
}

Ref<Button> View::addButton(std::string_view key, std::string_view textureName, std::string_view label, Callback action)
{
    return add(key, Button::createButton(texture(textureName), std::move(action), label, labelStyleOf(key, label)));
}

Ref<Button> View::addToggle(std::string_view key, std::string_view textureName, std::string_view selectedTextureName,
                            std::string_view label, Callback action)
{
    return add(key, Button::createToggleButton(texture(textureName), texture(selectedTextureName), std::move(action),
                                               label, labelStyleOf(key, label)));
}

Ref<Clip> View::addClip(std::string_view key, std::string_view animation, std::string_view bundle)
{
    return add(key, ASSETS_MANAGER ? ASSETS_MANAGER->createGAFAnimation(animation, bundle) : nullptr);
}

Ref<View> View::addOverlay(Button& button)
{
    auto overlay = button.container()->addChild(make<View>());
    // Cancels the button's own offset: with its bounds at (100, 40) the overlay stands at (-100,
    // -40), so a child laid out at (120, 50) shows at (20, 10) in the button.
    overlay->setPosition(button.bounds().topLeft() * -1);
    // Keeps the overlay from taking the touches meant for the button.
    overlay->setTouchable(false);
    return overlay;
}

void View::place(ObjectArg target, std::string_view key)
{
    LayoutManager::apply(target, key);
}

void View::disposeChildren()
{
    // Goes first, so that no tween or timer still runs on a child being disposed.
    scope().clear();
    removeChildren(true);
}

} // namespace lunaveil
