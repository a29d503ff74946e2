#pragma once

#include "core/events/PanelEvent.h"
#include "core/managers/LayersManager.h"
#include "core/managers/ToolTips.h"
#include "core/ui/Alert.h"

namespace lunaveil {

class Quad;
class SoundsManager;

/// Stands for a class of panels.
using PanelFactory = std::function<Ref<Panel>()>;

struct PanelOptions {
    PanelTransition transition;
    InitObj initObj;
    std::optional<Point> offsets;
    bool centerOnScreen = true;
    bool fitToScreen = true;
    /// Dims and blocks all that lies behind the panel, and has it listed.
    bool lockBackground = true;
    /// The manager's layer when null.
    Sprite* parent = nullptr;
    /// Opens the panel as soon as its content is ready.
    bool autoOpen = true;
    std::optional<PanelSounds> sounds;
};

struct GenericAlertLook {
    Ref<Texture> supportTexture;
    std::optional<Rect> supportGrid;
    std::string supportLayout;
    std::optional<TextStyle> titleStyle;
    std::optional<TextStyle> messageStyle;
    Ref<Texture> buttonTexture;
    PlainStyle buttonLabelStyle;
    std::string okButton;
    std::string cancelButton;
    std::string yesButton;
    std::string noButton;
    int buttonsGap = 0;
    Point buttonsOffset;
};

/// Puts panels and alerts on the screen and takes them off again, dims what lies behind the locking ones,
/// and attaches tooltips. Sends "panelOpened" and "panelClosed" on the dispatcher.
class PopUpManager {
public:
    static inline Seconds TRANSITION_DURATION = 0.3s;
    static inline Color BACKGROUND_SCREEN_COLOR = 0;
    static inline float BACKGROUND_SCREEN_ALPHA = 0.5f;
    static inline std::string PANEL_OPEN_SOUND;
    static inline std::string PANEL_CLOSE_SOUND;
    /// 0 is each sound's own volume.
    static inline float SOUND_VOLUME = 0;
    static inline SoundsManager* SOUNDS_MANAGER = nullptr;
    static inline std::optional<GenericAlertLook> GENERIC_ALERT;

    /// The slides start beyond the stage as it was when the manager was made.
    static inline PanelTransition PANEL_SLIDE_TOP;
    static inline PanelTransition PANEL_SLIDE_BOTTOM;
    static inline PanelTransition PANEL_SLIDE_LEFT;
    static inline PanelTransition PANEL_SLIDE_RIGHT;
    static inline PanelTransition PANEL_FADE{Pose{.alpha = 0}};

    /// Throws `std::invalid_argument` without a root.
    PopUpManager(ViewRoot root, EventDispatcher& dispatcher, int layerNo = LayersManager::PANELS_LAYER,
                 bool resizeSupport = true);
    /// Disposes the panels without their close callbacks, and lets go of the textures in the static looks.
    ~PopUpManager();

    template <std::derived_from<Panel> T>
    Ref<T> createPanel(PanelOptions options = {})
    {
        return std::static_pointer_cast<T>(createPanel([] { return make<T>(); }, std::move(options)));
    }
    /// Null when `type` makes no panel.
    Ref<Panel> createPanel(const PanelFactory& type, PanelOptions options = {});
    void openPanel(Ref<Panel> panel);
    /// Without `remove` the panel is only hidden, and can be opened again. A panel that is closing goes on as it is.
    void closePanel(Ref<Panel> panel, bool remove = true);
    void closeAllPanels();
    /// Disposes a panel at once; only for one that doesn't lock, or has been closed.
    void removePanel(Ref<Panel> panel);

    /// The oldest listed panel that is a `T`, which may be an interface; else null. A closing panel is not listed.
    template <class T>
    Ref<T> getPanel() const
    {
        for (const auto& panel : _panels)
            if (auto found = std::dynamic_pointer_cast<T>(panel))
                return found;
        return nullptr;
    }
    /// By the exact name of its class, for callers that can't see the views.
    Ref<Panel> getPanel(std::string_view className) const;
    const std::vector<Ref<Panel>>& panels() const { return _panels; }
    int panelsNo() const { return static_cast<int>(_panels.size()); }
    int lockingPanelsNo() const { return _lockingPanels; }

    /// `buttons` is a set of `Alert::OK` and the like. Throws `std::logic_error` until `GENERIC_ALERT` is set.
    Ref<Alert> createAlert(std::string_view message, unsigned buttons, std::string_view title = {},
                           std::optional<Point> offsets = {});

    void addBackgroundScreen();
    void resizeBackgroundScreen();
    void removeBackgroundScreen();

    /// A target that has a text tooltip already keeps its placement.
    void assignToolTip(ToolTipText text, ObjectArg target, std::string_view align = {},
                       std::optional<Point> offset = {}, int fixedWidth = 0, const PlainStyle& textStyle = {},
                       int padding = 0, NineSlice scale9Texture = {}, bool allowClick = false,
                       const Ref<Sprite>& parent = {});
    void assignCutomToolTip(Ref<DisplayObject> tooltip, ObjectArg target, std::string_view align = {},
                            std::optional<Point> offset = {}, bool allowClick = false, const Ref<Sprite>& parent = {});
    Ref<DisplayObject> getToolTip(ObjectArg target) const;
    void clearToolTip(ObjectArg target);

private:
    /// What the manager knows of each panel that it made, until it removes it.
    struct Record {
        enum class Closing { no, toHide, toRemove };

        Ref<Panel> panel;
        Closing closing = Closing::no;
        bool dims = false;
        Scope listeners;
        Scope transitions;
    };

    Record* recordOf(const DisplayObject& panel);
    void place(Panel& panel, bool fit);
    void playOpening(Record& record);
    void playClosing(Record& record);
    void finishClosing(const Panel& panel);
    void onResize();

    Ref<Sprite> _layer;
    bool _layered;
    EventDispatcher& _dispatcher;
    std::map<const DisplayObject*, Record> _records;
    std::vector<Ref<Panel>> _panels;
    Ref<Quad> _backgroundScreen;
    int _lockingPanels = 0;
    ToolTips _toolTips;
    Scope _scope;
};

} // namespace lunaveil
