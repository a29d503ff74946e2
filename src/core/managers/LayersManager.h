#pragma once

#include "platform/display/Sprite.h"

namespace lunaveil {

/// The stacked layers of the display root, which keep backgrounds, screens, panels and tooltips apart whatever
/// order they are made in. A negative layer stands for the default one; a layer that doesn't exist ignores commands.
class LayersManager {
public:
    static constexpr int BACKGROUND_LAYER = 0;
    static constexpr int SCREENS_LAYER = 1;
    static constexpr int BARS_LAYER = 2;
    static constexpr int PANELS_LAYER = 3;
    static constexpr int TOP_LAYER = 4;

    /// The root must outlive the manager. Throws `std::invalid_argument` without one.
    explicit LayersManager(Sprite* root, int layersNo = 5);

    void initLayers(int layersNo);
    void destroyLayers();
    /// Null when there is no such layer.
    Ref<Sprite> getLayer(int layer) const;
    int getLayerIndex(const Sprite& layer) const;
    int defaultLayer() const { return _defaultLayer; }
    void setDefaultLayer(int layer) { _defaultLayer = layer; }
    void shiftLayer(int layer, Point offset);

    void addChild(Ref<DisplayObject> child, int layer = -1);
    void addChildAt(Ref<DisplayObject> child, int index, int layer = -1);
    void removeChild(const Ref<DisplayObject>& child, int layer = -1);
    void removeChildAt(int index, int layer = -1);
    void removeLayerChildren(int layer = -1);
    void removeAllChildren();

    /// At any depth.
    bool contains(const DisplayObject& child, int layer = -1) const;
    /// -1 for what is in no layer.
    int getChildLayer(const DisplayObject& child) const;
    /// -1 for what is not in the layer, -2 when there is no such layer.
    int getChildIndex(const DisplayObject& child, int layer = -1) const;
    Ref<DisplayObject> getChildAt(int index, int layer = -1) const;
    /// -1 when there is no such layer.
    int numChildren(int layer = -1) const;

    void swapChildren(const DisplayObject& child1, const DisplayObject& child2, int layer = -1);
    void swapChildrenAt(int index1, int index2, int layer = -1);
    void sendBackwards(const DisplayObject& child, int layer = -1);
    void bringForwards(const DisplayObject& child, int layer = -1);
    void sendToBack(const DisplayObject& child, int layer = -1);
    void bringToFront(const DisplayObject& child, int layer = -1);

private:
    Sprite* _root;
    std::vector<Ref<Sprite>> _layers;
    int _defaultLayer = 0;
};

/// Where a manager puts its views: on a layer of the layers manager, or in a plain container.
class ViewRoot {
public:
    ViewRoot(std::nullptr_t) {}
    ViewRoot(LayersManager* layers) : _layers(layers) {}
    ViewRoot(LayersManager& layers) : _layers(&layers) {}
    ViewRoot(Sprite* container) : _container(container) {}
    ViewRoot(Sprite& container) : _container(&container) {}

    bool isLayered() const { return _layers; }
    /// That layer or the plain container; null when there is neither.
    Sprite* container(int layer) const { return _layers ? _layers->getLayer(layer).get() : _container; }

private:
    LayersManager* _layers = nullptr;
    Sprite* _container = nullptr;
};

} // namespace lunaveil
