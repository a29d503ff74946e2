/*
 * Carries panels from creation through opening, closing and removal, and keeps a dimming screen
 * below those that lock the background. _records holds the state of each panel from createPanel
 * until removePanel, while _panels lists just the locking ones, which resizing, closeAllPanels and
 * getPanel work on. A panel's own events drive the path: content ready leads to openPanel, close
 * leads to closePanel, and finishClosing then hides or removes it. Calls for a panel without a
 * record are ignored, so createPanel has to come first. Tooltips are passed on to a separate
 * helper.
 */
#include "core/managers/PopUpManager.h"

#include "core/events/AlertEvent.h"
#include "core/events/ScreenEvent.h"
#include "core/managers/SoundsManager.h"
#include "core/ui/Button.h"
#include "platform/display/Quad.h"

#include <stdexcept>

namespace lunaveil {

namespace {

// Turns the raw container into a Ref. If something already owns it, the Ref shares that ownership;
// otherwise it merely points there, and the container must outlive the manager.
Ref<Sprite> layerOf(ViewRoot root, int layerNo)
{
    Sprite* layer = root.container(layerNo);
    if (!layer)
        throw std::invalid_argument("Invalid layers manager parent");
    // Doesn't own a container that no `Ref` owns.
    return Ref<Sprite>(layer->weak_from_this().lock(), layer);
}

void playSound(const std::string& id)
{
    if (PopUpManager::SOUNDS_MANAGER && !id.empty())
        PopUpManager::SOUNDS_MANAGER->playSound(id, PopUpManager::SOUND_VOLUME);
}

PanelTransition slideFrom(Pose pose)
{
    pose.alpha = 0;
    return {pose};
}

// The buttons follow the order of the table, not of the flags: YES | OK gives OK, then YES.
std::vector<Ref<Button>> makeButtons(Alert& alert, const GenericAlertLook& look, unsigned wanted)
{
    const std::tuple<unsigned, std::string_view, std::string_view> kinds[] = {
        {Alert::OK, look.okButton, AlertEvent::ON_OK},
        {Alert::CANCEL, look.cancelButton, AlertEvent::ON_CANCEL},
        {Alert::YES, look.yesButton, AlertEvent::ON_YES},
        {Alert::NO, look.noButton, AlertEvent::ON_NO},
    };
    std::vector<Ref<Button>> buttons;
    for (const auto& [bit, label, type] : kinds) {
        // Captures the alert by reference, since the alert's input holds the buttons and a Ref
        // back would form an ownership cycle. The answer goes out before the close, so listeners
        // hear it while the alert is still registered.
        const auto answer = [&alert, type = type] {
            alert.dispatchEvent(AlertEvent(type));
            alert.close();
        };
        if (wanted & bit)
            buttons.push_back(Button::createButton(look.buttonTexture, answer, label, look.buttonLabelStyle));
    }
    return buttons;
}

} // namespace

PopUpManager::PopUpManager(ViewRoot root, EventDispatcher& dispatcher, int layerNo, bool resizeSupport)
    : _layer(layerOf(root, layerNo)), _layered(root.isLayered()), _dispatcher(dispatcher), _toolTips(*_layer)
{
    // The slide distances are taken from the stage once, here, and a later resize leaves them as
    // they are. On a stage 768 high, the top slide gets y -768 and the bottom one 868.
    constexpr float MARGIN = 100;
    const Point stage = AlignUtil::screenSize();
    PANEL_SLIDE_TOP = slideFrom({.y = -stage.y});
    PANEL_SLIDE_BOTTOM = slideFrom({.y = stage.y + MARGIN});
    PANEL_SLIDE_LEFT = slideFrom({.x = -stage.x});
    PANEL_SLIDE_RIGHT = slideFrom({.x = stage.x + MARGIN});

    if (resizeSupport)
        dispatcher.on(_scope, ScreenEvent::RESIZE, [this] { onResize(); });
}

PopUpManager::~PopUpManager()
{
    // Goes first, so that a resize no longer reaches a manager that is being taken apart.
    _scope.clear();
    // The records are moved out and the listeners dropped before the panels are disposed, so a
    // close event sent meanwhile can't lead back into closePanel.
    for (auto& [key, record] : std::exchange(_records, {})) {
        record.listeners.clear();
        record.panel->forgetCloseCallback();
        record.panel->dispose();
    }
    if (_backgroundScreen)
        _backgroundScreen->dispose();
    GENERIC_ALERT.reset();
    ToolTip::DEFAULT_SCALE9_TEXTURE = {};
}

Ref<Panel> PopUpManager::createPanel(const PanelFactory& type, PanelOptions options)
{
    const Ref<Panel> panel = type ? type() : nullptr;
    if (!panel)
        return nullptr;
    panel->initObj = std::move(options.initObj);
    panel->offsets = options.offsets;
    panel->centerOnScreen = options.centerOnScreen;
    panel->fitToScreen = options.fitToScreen;
    panel->lockBackground = options.lockBackground;
    panel->sounds = std::move(options.sounds);
    panel->transition = options.transition;
    // Hidden until openPanel has placed it, so the player doesn't see it half built or in the
    // wrong spot.
    panel->setVisible(false);
    (options.parent ? options.parent : _layer.get())->addChild(panel);

    // Registered before init, because init may already send the content-ready or close event, and
    // both handlers need the record.
    Record& record = _records[panel.get()];
    record.panel = panel;
    const auto listen = [&](std::string_view type, auto action) {
        // These events bubble, so those of a panel inside this one pass by too.
        panel->on<PanelEvent>(record.listeners, type, [action](PanelEvent& event) {
            if (event.target() == event.currentTarget())
                action(event.panel);
        });
    };
    if (options.autoOpen)
        listen(PanelEvent::ON_CONTENT_READY, [this](const Ref<Panel>& ready) { openPanel(ready); });
    listen(PanelEvent::ON_CLOSE, [this](const Ref<Panel>& done) { closePanel(done); });

    panel->init();

    // It may have closed itself while it was being built.
    const Record* built = recordOf(*panel);
    // The record is looked up afresh, since a panel that closed during init may have erased it and
    // left the earlier reference dangling. One still playing its closing is left out too:
    // closePanel has already done its erasing from _panels, and nothing would take it out again.
    if (panel->lockBackground && built && built->closing != Record::Closing::toRemove)
        _panels.push_back(panel);
    return panel;
}

// Also reopens a panel that is hiding or already open, but not one that is on its way to removal.
void PopUpManager::openPanel(Ref<Panel> panel)
{
    Record* record = panel ? recordOf(*panel) : nullptr;
    if (!record || record->closing == Record::Closing::toRemove)
        return;
    record->closing = Record::Closing::no;
    // Drops the pending finishClosing as well, which would otherwise hide the panel shortly after
    // it was reopened.
    record->transitions.clear();

    if (panel->lockBackground) {
        // A panel that already dims gives its count back before addBackgroundScreen takes a new
        // one, so reopening it goes from 1 to 0 to 1 and not to 2.
        if (std::exchange(record->dims, true))
            --_lockingPanels;
        // The screen is added first and the panel again after it, so that the panel ends up above
        // the screen when they share a parent.
        addBackgroundScreen();
        if (Sprite* parent = panel->parent())
            parent->addChild(panel);
    }
    // An interrupted transition may have left other values. Placing comes before playOpening
    // because the opening tween runs from its pose to where the panel stands now.
    panel->setScale(1);
    panel->setAlpha(1);
    panel->setVisible(true);
    place(*panel, panel->fitToScreen);
    if (panel->transition.open)
        playOpening(*record);
    _dispatcher.dispatchEvent(PanelEvent(PanelEvent::PANEL_OPENED, {panel}));
}

// Offsets mean two things: for a centred panel they shift it from the centre, so (0, -40) puts it
// 40 higher; otherwise they are the position itself, and without them the panel stays put.
void PopUpManager::place(Panel& panel, bool fit)
{
    if (!panel.centerOnScreen) {
        panel.setPosition(panel.offsets.value_or(panel.position()));
        return;
    }
    if (fit)
        AlignUtil::fit(AlignUtil::stageRect(), panel);
    else
        AlignUtil::centerMiddle(AlignUtil::stageRect(), panel);
    panel.setPosition(panel.position() + panel.offsets.value_or(Point{}));
}

void PopUpManager::playOpening(Record& record)
{
    Panel& panel = *record.panel;
    // Prepared but paused; playClosing restarts it. A panel without a closing pose plays its
    // opening backwards instead.
    if (panel.transition.close)
        panel.closeTransition =
            Tween::to(record.transitions, panel, TRANSITION_DURATION).pose(*panel.transition.close).pause();
    panel.openTransition = Tween::from(record.transitions, panel, TRANSITION_DURATION).pose(*panel.transition.open);
    // The bare reference holds because the tween belongs to the record's transitions, and the
    // record also owns the panel.
    panel.openTransition.then([&panel] { panel.dispatchEvent(PanelEvent(PanelEvent::ON_OPEN_TRANSITION_COMPLETE)); });

    if (!panel.sounds && !PANEL_OPEN_SOUND.empty() && !PANEL_CLOSE_SOUND.empty())
        panel.sounds = {PANEL_OPEN_SOUND, PANEL_CLOSE_SOUND};
    if (panel.sounds)
        playSound(panel.sounds->open);
}

void PopUpManager::closePanel(Ref<Panel> panel, bool remove)
{
    Record* record = panel ? recordOf(*panel) : nullptr;
    if (!record || record->closing == Record::Closing::toRemove)
        return;
    if (remove) {
        std::erase(_panels, panel);
        // On its way out it swallows new touches, so that a double tap can't buy or start anything twice.
        panel->setTouchGroup(true);
    }
    // The exchange lowers the count once per opening, however often the panel is told to close.
    if (std::exchange(record->dims, false))
        removeBackgroundScreen();

    const auto closing = remove ? Record::Closing::toRemove : Record::Closing::toHide;
    // A closing already under way just gets its goal updated: hide, then remove during the tween,
    // and the panel is removed when that first tween ends.
    if (record->closing != Record::Closing::no) {
        record->closing = closing;
    } else if (panel->openTransition || panel->closeTransition) {
        record->closing = closing;
        playClosing(*record);
    } else if (remove) {
        removePanel(panel);
    }
}

void PopUpManager::playClosing(Record& record)
{
    const Ref<Panel> panel = record.panel;
    std::string sound = PANEL_CLOSE_SOUND;
    if (panel->closeTransition) {
        panel->openTransition.kill();
        panel->closeTransition.restart();
    } else {
        // Jumps to the end before reversing, so a panel closed halfway through its opening still
        // takes the full duration, in step with the delayed call.
        panel->openTransition.seek(TRANSITION_DURATION).reverse();
        sound = panel->sounds ? panel->sounds->close : "";
    }
    // A tween of its own, so that the panel goes even if another tween takes over what the transition moves.
    Tween::delayedCall(record.transitions, TRANSITION_DURATION, [this, panel = panel.get()] { finishClosing(*panel); });
    // A listener may reopen or remove the panel here, so the record isn't used after this point;
    // the sound is a local copy.
    panel->dispatchEvent(PanelEvent(PanelEvent::ON_CLOSE_TRANSITION_START));
    playSound(sound);
}

void PopUpManager::finishClosing(const Panel& panel)
{
    // Needs no null check: the call comes from a tween in the record's own transitions, so the
    // record still exists.
    Record& record = *recordOf(panel);
    if (std::exchange(record.closing, Record::Closing::no) == Record::Closing::toRemove)
        return removePanel(record.panel);
    record.panel->setVisible(false);
    record.transitions.clear();
}

void PopUpManager::closeAllPanels()
{
    // Loops over a copy because closePanel erases from _panels.
    for (const auto& panel : std::vector(_panels))
        closePanel(panel);
}

void PopUpManager::removePanel(Ref<Panel> panel)
{
    // Erasing the record first makes a second call return here, so PANEL_CLOSED goes out once. It
    // also drops the panel's listeners before the panel leaves its parent.
    if (!panel || _records.erase(panel.get()) == 0)
        return;
    // The panel is often in the middle of one of its own functions: it stays in memory until the loop's next turn.
    _scope.post([panel] {});
    panel->removeFromParent(true);
    _dispatcher.dispatchEvent(PanelEvent(PanelEvent::PANEL_CLOSED, {panel}));
}

// Searches the locking panels only, and with several of one class gives the one that was listed
// first.
Ref<Panel> PopUpManager::getPanel(std::string_view className) const
{
    const auto found = std::ranges::find(_panels, className, &Panel::className);
    return found == _panels.end() ? nullptr : *found;
}

Ref<Alert> PopUpManager::createAlert(std::string_view message, unsigned buttons, std::string_view title,
                                     std::optional<Point> offsets)
{
    if (!GENERIC_ALERT)
        throw std::logic_error("GENERIC_ALERT not set");
    const GenericAlertLook& look = *GENERIC_ALERT;
    // Made ahead of createPanel, since the buttons' callbacks need the alert; the factory below
    // just hands it over.
    const auto alert = make<Alert>();
    GenericAlertInput input{
        .supportTexture = look.supportTexture,
        .supportGrid = look.supportGrid,
        .supportLayout = look.supportLayout,
        .title = std::string(title),
        .titleStyle = look.titleStyle,
        .message = std::string(message),
        .messageStyle = look.messageStyle,
        .buttons = makeButtons(*alert, look, buttons),
        .buttonsGap = look.buttonsGap,
        .buttonsOffset = look.buttonsOffset,
    };
    createPanel([&] { return alert; }, {.initObj = std::move(input), .offsets = offsets});
    return alert;
}

// Adds one to the count, which a later removeBackgroundScreen takes back. Adding the screen again
// lifts it above the panels that were open before.
void PopUpManager::addBackgroundScreen()
{
    if (!_backgroundScreen) {
        _backgroundScreen = make<Quad>(1, 1, BACKGROUND_SCREEN_COLOR);
        _backgroundScreen->setAlpha(BACKGROUND_SCREEN_ALPHA);
    }
    resizeBackgroundScreen();
    ++_lockingPanels;
    _layer->addChild(_backgroundScreen);
}

void PopUpManager::resizeBackgroundScreen()
{
    if (_backgroundScreen)
        _backgroundScreen->setNaturalSize(AlignUtil::stageRect().size());
}

void PopUpManager::removeBackgroundScreen()
{
    _lockingPanels = std::max(_lockingPanels - 1, 0);
    if (_lockingPanels == 0) {
        _layer->removeChild(_backgroundScreen);
        return;
    }
    if (!_layered)
        return;
    // Down to just below the topmost panel that still locks, past any overlay or closing panel above that one.
    for (int index = _layer->numChildren() - 1; index >= 0; --index) {
        // With A and then B opened, the layer holds A, screen, B. When B starts to close, A is the
        // topmost that still dims, at 0 against the screen's 1, so the order becomes screen, A, B.
        if (const Record* record = recordOf(*_layer->getChildAt(index)); record && record->dims) {
            if (index < _layer->getChildIndex(*_backgroundScreen))
                _layer->setChildIndex(*_backgroundScreen, index);
            return;
        }
    }
}

void PopUpManager::onResize()
{
    // A copy again, as a panel may close itself or others in its onResize.
    for (const auto& panel : std::vector(_panels)) {
        place(*panel, true);
        panel->onResize();
    }
    resizeBackgroundScreen();
}

// Accepts any display object, so the children of a layer can be tested without knowing which are
// panels. The pointer is good until removePanel erases the record.
PopUpManager::Record* PopUpManager::recordOf(const DisplayObject& panel)
{
    const auto found = _records.find(&panel);
    return found == _records.end() ? nullptr : &found->second;
}

void PopUpManager::assignToolTip(ToolTipText text, ObjectArg target, std::string_view align,
                                 std::optional<Point> offset, int fixedWidth, const PlainStyle& textStyle, int padding,
                                 NineSlice scale9Texture, bool allowClick, const Ref<Sprite>& parent)
{
    // An existing ToolTip is updated in place and keeps its alignment, offset, click setting and
    // parent; those arguments count only for a new one.
    if (const auto assigned = std::dynamic_pointer_cast<ToolTip>(getToolTip(target))) {
        assigned->setParameters(std::move(text), textStyle, fixedWidth, padding, std::move(scale9Texture));
        assigned->update();
        return;
    }
    assignCutomToolTip(make<ToolTip>(std::move(text), textStyle, fixedWidth, padding, std::move(scale9Texture)), target,
                       align, offset, allowClick, parent);
}

void PopUpManager::assignCutomToolTip(Ref<DisplayObject> tooltip, ObjectArg target, std::string_view align,
                                      std::optional<Point> offset, bool allowClick, const Ref<Sprite>& parent)
{
    if (tooltip && target)
        _toolTips.assign(std::move(tooltip), *target, {std::string(align), offset, allowClick, parent});
}

Ref<DisplayObject> PopUpManager::getToolTip(ObjectArg target) const
{
    return target ? _toolTips.get(*target) : nullptr;
}

void PopUpManager::clearToolTip(ObjectArg target)
{
    if (target)
        _toolTips.clear(*target);
}

} // namespace lunaveil
