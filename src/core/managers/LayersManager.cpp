/*
 * Splits a root sprite into a stack of child sprites and forwards child operations to the one that
 * a number selects. The selection goes through getLayer, whose null result makes commands do
 * nothing and queries return their fallback. Reordering is built from the same lookups: a child's
 * index is found first, then the child is swapped with a neighbour or added again.
 */
#include "core/managers/LayersManager.h"

#include <stdexcept>

namespace lunaveil {

LayersManager::LayersManager(Sprite* root, int layersNo) : _root(root)
{
    if (!root)
        throw std::invalid_argument("LayersManager: Invalid root level");
    initLayers(layersNo);
}

// Starts over: existing layers go first, with everything on them. A count of zero or less leaves
// no layers at all.
void LayersManager::initLayers(int layersNo)
{
    destroyLayers();
    for (int i = 0; i < layersNo; ++i)
        _layers.push_back(_root->addChild(make<Sprite>()));
}

void LayersManager::destroyLayers()
{
    removeAllChildren();
    // The list is emptied before the sprites are detached, so code that runs during the removal
    // finds no half-removed layers.
    for (const auto& layer : std::exchange(_layers, {}))
        layer->removeFromParent();
}

Ref<Sprite> LayersManager::getLayer(int layer) const
{
    // A default layer that is itself negative turns into a huge index here and fails the range
    // check, so it gives null too. With five layers and a default of 0, -1 selects layer 0 and 7
    // selects none.
    const auto index = static_cast<size_t>(layer < 0 ? _defaultLayer : layer);
    return index < _layers.size() ? _layers[index] : nullptr;
}

int LayersManager::getLayerIndex(const Sprite& layer) const
{
    const auto found = std::ranges::find(_layers, &layer, &Ref<Sprite>::get);
    return found == _layers.end() ? -1 : static_cast<int>(found - _layers.begin());
}

// The offset becomes the layer's position and isn't added to it: shifting by 10 twice leaves the
// layer at 10.
void LayersManager::shiftLayer(int layer, Point offset)
{
    if (const auto sprite = getLayer(layer))
        sprite->setPosition(offset);
}

void LayersManager::addChild(Ref<DisplayObject> child, int layer)
{
    addChildAt(std::move(child), numChildren(layer), layer);
}

void LayersManager::addChildAt(Ref<DisplayObject> child, int index, int layer)
{
    if (const auto sprite = getLayer(layer))
        sprite->addChildAt(std::move(child), index);
}

void LayersManager::removeChild(const Ref<DisplayObject>& child, int layer)
{
    if (const auto sprite = getLayer(layer))
        sprite->removeChild(child);
}

void LayersManager::removeChildAt(int index, int layer)
{
    removeChild(getChildAt(index, layer), layer);
}

void LayersManager::removeLayerChildren(int layer)
{
    if (const auto sprite = getLayer(layer))
        sprite->removeChildren();
}

void LayersManager::removeAllChildren()
{
    for (const auto& layer : _layers)
        layer->removeChildren();
}

bool LayersManager::contains(const DisplayObject& child, int layer) const
{
    const auto sprite = getLayer(layer);
    return sprite && sprite->contains(child);
}

// The search covers any depth, so an object nested in a panel reports the layer that the panel is
// on.
int LayersManager::getChildLayer(const DisplayObject& child) const
{
    for (const auto& layer : _layers)
        if (layer->contains(child))
            return getLayerIndex(*layer);
    return -1;
}

int LayersManager::getChildIndex(const DisplayObject& child, int layer) const
{
    const auto sprite = getLayer(layer);
    return sprite ? sprite->getChildIndex(child) : -2;
}

Ref<DisplayObject> LayersManager::getChildAt(int index, int layer) const
{
    const auto sprite = getLayer(layer);
    return sprite ? sprite->getChildAt(index) : nullptr;
}

int LayersManager::numChildren(int layer) const
{
    const auto sprite = getLayer(layer);
    return sprite ? sprite->numChildren() : -1;
}

void LayersManager::swapChildren(const DisplayObject& child1, const DisplayObject& child2, int layer)
{
    swapChildrenAt(getChildIndex(child1, layer), getChildIndex(child2, layer), layer);
}

void LayersManager::swapChildrenAt(int index1, int index2, int layer)
{
    const auto first = getChildAt(index1, layer);
    const auto second = getChildAt(index2, layer);
    // Both lookups succeed only if the layer exists, so getLayer needs no null check here.
    if (first && second)
        getLayer(layer)->swapChildren(*first, *second);
}

void LayersManager::sendBackwards(const DisplayObject& child, int layer)
{
    const int index = getChildIndex(child, layer);
    swapChildrenAt(index, index - 1, layer);
}

void LayersManager::bringForwards(const DisplayObject& child, int layer)
{
    const int index = getChildIndex(child, layer);
    swapChildrenAt(index, index + 1, layer);
}

// The lookup by index turns the plain reference into the Ref that addChildAt takes.
void LayersManager::sendToBack(const DisplayObject& child, int layer)
{
    addChildAt(getChildAt(getChildIndex(child, layer), layer), 0, layer);
}

void LayersManager::bringToFront(const DisplayObject& child, int layer)
{
    addChild(getChildAt(getChildIndex(child, layer), layer), layer);
}

} // namespace lunaveil
