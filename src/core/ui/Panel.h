#pragma once

#include "core/events/InitObj.h"
#include "core/ui/View.h"

namespace lunaveil {

/// How a panel comes and goes. It opens from the pose `open`; it closes to the pose `close`, or without one by
/// playing its opening backwards. Without `open` there is no transition: it shows and goes at once, in silence.
struct PanelTransition {
    std::optional<Pose> open;
    std::optional<Pose> close;
};

struct PanelSounds {
    std::string open;
    std::string close;
};

/// An untouchable picture of a panel's frame.
struct PanelDecoration {
    /// The layout element `name`, with the texture "panels/" + `name`.
    PanelDecoration(const char* name) : layout(name), texture("panels/" + layout) {}
    PanelDecoration(std::string layout, std::string texture) : layout(std::move(layout)), texture(std::move(texture)) {}

    std::string layout;
    std::string texture;
};

/// The layout elements and the textures of a panel's frame.
struct PanelElements {
    std::string offsets = "offsets";
    std::string support = "support";
    std::string supportTexture = "panels/panelBack";
    std::string header = "header";
    std::string headerTexture = "panels/header";
    std::string closeSupport = "closeSupport";
    std::string closeSupportTexture = "panels/closeSupport";
    std::string closeButton = "closeButton";
    std::string closeButtonTexture = "panels/closeButton";
    std::string txtTitle = "txtTitle";
    std::vector<PanelDecoration> decorations;
};

/// The base of every pop-up. The pop-up manager makes it, sets the public fields and calls `init`; the panel says
/// when its content is ready and when it wants to close, and the manager does the rest.
class Panel : public View {
public:
    static inline Seconds PANEL_FADE_TIME = 0.1s;

    void init();
    /// Ends by running the callback that was given to `close`.
    void dispose() override;
    /// After the manager has placed the panel anew for another stage size.
    virtual void onResize() {}
    /// `onClose` runs when the panel has gone, and so must not capture it.
    virtual void close(Callback onClose = {});
    /// For the end of the application, when there is nobody left to call.
    void forgetCloseCallback() { _onClose = nullptr; }

    InitObj initObj;
    bool lockBackground = false;
    bool centerOnScreen = false;
    bool fitToScreen = false;
    /// The shift from the centre; for a panel that is not centred, its position.
    std::optional<Point> offsets = Point{};
    /// Nothing stands for the manager's own.
    std::optional<PanelSounds> sounds;
    PanelTransition transition;
    Tween openTransition;
    Tween closeTransition;
    bool ready = false;
    PanelElements commonElements;

protected:
    /// An override ends with `announceContentReady`.
    virtual void createChildren() {}
    /// Builds those parts of the frame that the layout has under `layoutKey`. The close button runs `onClose`,
    /// or else closes the panel.
    void createCommonChildren(std::string_view layoutKey, std::string_view title = {}, PanelElements elements = {},
                              Callback onClose = {});
    void announceContentReady();

    /// Dropped at disposal, after which this gives a default `T`; don't hold the reference across a `close`.
    template <class T>
    const T& input() const
    {
        return inputAs<T>(initObj);
    }

    /// A button's action that just closes the panel.
    Callback closer();

    Ref<DisplayObject> support;
    Ref<DisplayObject> header;
    Ref<Image> closeSupport;
    Ref<Button> closeButton;
    /// By layout element.
    TextMap<Ref<Image>> decorations;
    Ref<TextField> txtTitle;

private:
    Ref<DisplayObject> addFramePart(const std::string& key, std::string_view textureName);
    void send(std::string_view type);

    Callback _onClose;
};

} // namespace lunaveil
