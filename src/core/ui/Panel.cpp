/*
 * Runs a panel's life through events and one stored callback, and builds its frame from layout
 * entries. `init` announces the panel before the subclass builds its content. `close` only stores
 * the callback and sends an event, so the panel stays until a listener has it disposed; `dispose`
 * then runs the callback as its last step.
 */
#include "core/ui/Panel.h"

#include "core/events/PanelEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"

namespace lunaveil {

void Panel::init()
{
    send(PanelEvent::ON_CREATE);
    createChildren();
}

void Panel::dispose()
{
    // Keeps the panel alive to the end of this method, even if the steps below drop the last other
    // reference.
    const auto hold = weak_from_this().lock();
    View::dispose();
    initObj.reset();
    transition = {};
    openTransition = closeTransition = {};
    support = header = nullptr;
    closeSupport = nullptr;
    closeButton = nullptr;
    decorations.clear();
    txtTitle = nullptr;
    // Taken out before the call, so a second `dispose` can't run it again.
    if (const Callback onClose = std::exchange(_onClose, nullptr))
        onClose();
}

void Panel::close(Callback onClose)
{
    if (isDisposed())
        return;
    _onClose = std::move(onClose);
    send(PanelEvent::ON_CLOSE);
}

void Panel::createCommonChildren(std::string_view layoutKey, std::string_view title, PanelElements elements,
                                 Callback onClose)
{
    commonElements = std::move(elements);
    const PanelElements& parts = commonElements;
    const auto keyOf = [&](const std::string& element) { return std::string(layoutKey) + "." + element; };

    // The layout's offsets count only when `offsets` was emptied beforehand; the default `Point{}`
    // is a set value.
    if (const auto key = keyOf(parts.offsets); !offsets && LayoutManager::has(key))
        offsets = LayoutManager::askPoint(key);
    support = addFramePart(keyOf(parts.support), parts.supportTexture);
    header = addFramePart(keyOf(parts.header), parts.headerTexture);
    for (const PanelDecoration& decoration : parts.decorations) {
        const auto image = addImage(keyOf(decoration.layout), decoration.texture);
        image->setTouchable(false);
        decorations[decoration.layout] = image;
    }
    if (const auto key = keyOf(parts.closeSupport); LayoutManager::has(key))
        closeSupport = addImage(key, parts.closeSupportTexture);
    // A given `onClose` takes the place of `closer`, so it must call `close` itself if the panel
    // is to go.
    if (const auto key = keyOf(parts.closeButton); LayoutManager::has(key))
        closeButton = addButton(key, parts.closeButtonTexture, onClose ? std::move(onClose) : closer());
    if (const auto key = keyOf(parts.txtTitle); LayoutManager::has(key))
        txtTitle = addText(key, title);
}

Ref<DisplayObject> Panel::addFramePart(const std::string& key, std::string_view textureName)
{
    if (!LayoutManager::has(key))
        return nullptr;
    // With the layout key "shop", an entry "shop.header.grid" beside "shop.header" makes the
    // header a nine-slice.
    if (LayoutManager::has(key + ".grid"))
        return addNineSlice(key, textureName);
    return addImage(key, textureName);
}

void Panel::announceContentReady()
{
    // Set before the event, so that listeners already find the panel ready.
    ready = true;
    send(PanelEvent::ON_CONTENT_READY);
}

Callback Panel::closer()
{
    return [this] { close(); };
}

void Panel::send(std::string_view type)
{
    dispatchEvent(PanelEvent(type, {refTo(this)}, true));
}

} // namespace lunaveil
