#pragma once

#include "core/ui/PlainStyle.h"
#include "core/utils/AlignUtil.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"

namespace lunaveil {

class Image;
class SoundsManager;
class TextField;
class Texture;

/// What a state does to the inside of a button.
struct ButtonEffect {
    Pose vars;
    Seconds duration{};
    /// From -1 to 1.
    float brightness = 0;
};

/// One thing for each plain state, any of which may be left out.
template <class T>
struct ByButtonState {
    T up{};
    T over{};
    T down{};
    T disabled{};
};

using ButtonEffects = ByButtonState<std::optional<ButtonEffect>>;

/// The push button and the toggle of every view. A completed press runs the action and then sends "triggered";
/// a toggle flips first, and sends "change" whenever its selection does.
///
/// Skin, label and icons live in the inner `container`, on which the effects of the states act, so the button's own
/// position and scale stay its owner's.
class Button : public Sprite {
public:
    static constexpr std::string_view UP_STATE = "upState";
    static constexpr std::string_view OVER_STATE = "overState";
    static constexpr std::string_view DOWN_STATE = "downState";
    static constexpr std::string_view DISABLED_STATE = "disabledState";
    static constexpr std::string_view SELECTED_UP_STATE = "selectedUpState";
    static constexpr std::string_view SELECTED_OVER_STATE = "selectedOverState";
    static constexpr std::string_view SELECTED_DOWN_STATE = "selectedDownState";
    static constexpr std::string_view SELECTED_DISABLED_STATE = "selectedDisabledState";

    static inline std::string DEFAULT_SOUND = "buttonSound";
    static inline SoundsManager* DEFAULT_SOUNDS_MANAGER = nullptr;
    /// How far a press may wander beyond the button before it is cancelled.
    static inline float MAX_DRAG_DIST = 50;
    static PlainStyle DEFAULT_STYLE;
    static ButtonEffects DEFAULT_EFFECT;

    using RawTouch = std::function<void(TouchEvent&, Button&)>;

    explicit Button(Ref<Texture> skin = {}, std::string_view label = {});
    void dispose() override;

    static Ref<Button> createButton(Ref<Texture> skin, Callback action = {}, std::string_view label = {},
                                    const PlainStyle& labelStyle = {}, const ButtonEffects& effects = DEFAULT_EFFECT);
    static Ref<Button> createToggleButton(Ref<Texture> normalSkin, Ref<Texture> selectedSkin, Callback action = {},
                                          std::string_view label = {}, const PlainStyle& labelStyle = {},
                                          std::string_view selectedLabel = {},
                                          const PlainStyle& selectedLabelStyle = {},
                                          const ButtonEffects& effects = DEFAULT_EFFECT);
    /// A skin and a label style for each state, and no effects.
    static Ref<Button> createStatesButton(const ByButtonState<Ref<Texture>>& skins, Callback action = {},
                                          std::string_view label = {},
                                          const ByButtonState<PlainStyle>& labelStyles = {});
    /// A non-zero `fit` scales the icon to that share of the button.
    static Ref<Image> addIcon(const Ref<Button>& button, Ref<Texture> icon,
                              std::string_view align = AlignUtil::ALIGN_LEFT_MIDDLE, std::optional<Point> offset = {},
                              float fit = 0);

    /// Shows the skin at that size, cut in nine by `sliceRect`; without one, as it is.
    void resize(int width, int height, std::optional<Rect> sliceRect);
    /// Pulses `times` times, `duration` each way, unless it is pulsing already.
    void highlight(int times = 3, Seconds duration = 0.2s, bool size = true, bool brightness = true);

    bool isEnabled() const { return _enabled; }
    void setIsEnabled(bool enabled);
    bool isToggle() const { return _toggle; }
    void setIsToggle(bool toggle) { _toggle = toggle; }
    bool isSelected() const { return _selected; }
    /// For toggles only. Runs no action.
    void setIsSelected(bool selected);
    std::string_view currentState() const;

    const std::string& label() const { return _label; }
    void setLabel(std::string_view label);
    /// Shown instead of the label while a toggle is selected.
    const std::string& selectedLabel() const { return _selectedLabel; }
    void setSelectedLabel(std::string_view label);
    /// Null until a label is shown.
    const Ref<TextField>& labelField() const { return _labelField; }
    const Ref<Sprite>& container() const { return _container; }
    /// The picture of the skin.
    const Ref<DisplayObject>& support() const { return _support; }

    const Callback& action() const { return _action; }
    /// The action is called with `actionParams`, if any.
    template <class F, class... Params>
    void setAction(F action, Params... actionParams)
    {
        if constexpr (sizeof...(Params) == 0)
            _action = std::move(action);
        else
            _action = std::bind_front(std::move(action), std::move(actionParams)...);
    }
    const RawTouch& rawTouch() const { return _rawTouch; }
    /// Hears every touch event first, also while the button is disabled.
    void setRawTouch(RawTouch handler) { _rawTouch = std::move(handler); }
    bool keepDownOnRollOut() const { return _keepDownOnRollOut; }
    void setKeepDownOnRollOut(bool keep) { _keepDownOnRollOut = keep; }
    /// Whatever the owner wants to tag the button with.
    const Value& data() const { return _data; }
    void setData(Value data) { _data = std::move(data); }

    const std::string& sound() const { return _sound; }
    void setSound(std::string_view sound) { _sound = sound; }
    SoundsManager* soundManager() const { return _soundManager; }
    void setSoundManager(SoundsManager* manager) { _soundManager = manager; }
    float volume() const { return _volume; }
    void setVolume(float volume) { _volume = volume; }

    /// A state without a skin keeps the picture that was shown before.
    const Ref<Texture>& upSkin() const { return _skins[up]; }
    const Ref<Texture>& overSkin() const { return _skins[over]; }
    const Ref<Texture>& downSkin() const { return _skins[down]; }
    const Ref<Texture>& disabledSkin() const { return _skins[disabled]; }
    const Ref<Texture>& selectedUpSkin() const { return _skins[selectedUp]; }
    const Ref<Texture>& selectedOverSkin() const { return _skins[selectedOver]; }
    const Ref<Texture>& selectedDownSkin() const { return _skins[selectedDown]; }
    const Ref<Texture>& selectedDisabledSkin() const { return _skins[selectedDisabled]; }
    void setUpSkin(Ref<Texture> skin) { setSkin(up, std::move(skin)); }
    void setOverSkin(Ref<Texture> skin) { setSkin(over, std::move(skin)); }
    void setDownSkin(Ref<Texture> skin) { setSkin(down, std::move(skin)); }
    void setDisabledSkin(Ref<Texture> skin) { setSkin(disabled, std::move(skin)); }
    void setSelectedUpSkin(Ref<Texture> skin) { setSkin(selectedUp, std::move(skin)); }
    void setSelectedOverSkin(Ref<Texture> skin) { setSkin(selectedOver, std::move(skin)); }
    void setSelectedDownSkin(Ref<Texture> skin) { setSkin(selectedDown, std::move(skin)); }
    void setSelectedDisabledSkin(Ref<Texture> skin) { setSkin(selectedDisabled, std::move(skin)); }

    /// A state without a label style takes the up style.
    const std::optional<TextStyle>& upLabelStyle() const { return _labelStyles[up]; }
    const std::optional<TextStyle>& overLabelStyle() const { return _labelStyles[over]; }
    const std::optional<TextStyle>& downLabelStyle() const { return _labelStyles[down]; }
    const std::optional<TextStyle>& disabledLabelStyle() const { return _labelStyles[disabled]; }
    const std::optional<TextStyle>& selectedUpLabelStyle() const { return _labelStyles[selectedUp]; }
    const std::optional<TextStyle>& selectedOverLabelStyle() const { return _labelStyles[selectedOver]; }
    const std::optional<TextStyle>& selectedDownLabelStyle() const { return _labelStyles[selectedDown]; }
    const std::optional<TextStyle>& selectedDisabledLabelStyle() const { return _labelStyles[selectedDisabled]; }
    void setUpLabelStyle(const TextStyle& style) { setLabelStyle(up, style); }
    void setOverLabelStyle(const TextStyle& style) { setLabelStyle(over, style); }
    void setDownLabelStyle(const TextStyle& style) { setLabelStyle(down, style); }
    void setDisabledLabelStyle(const TextStyle& style) { setLabelStyle(disabled, style); }
    void setSelectedUpLabelStyle(const TextStyle& style) { setLabelStyle(selectedUp, style); }
    void setSelectedOverLabelStyle(const TextStyle& style) { setLabelStyle(selectedOver, style); }
    void setSelectedDownLabelStyle(const TextStyle& style) { setLabelStyle(selectedDown, style); }
    void setSelectedDisabledLabelStyle(const TextStyle& style) { setLabelStyle(selectedDisabled, style); }

    /// A state without an effect takes the up effect. A new effect shows at the next change of state.
    const std::optional<ButtonEffect>& upEffect() const { return _effects[up]; }
    const std::optional<ButtonEffect>& overEffect() const { return _effects[over]; }
    const std::optional<ButtonEffect>& downEffect() const { return _effects[down]; }
    const std::optional<ButtonEffect>& disabledEffect() const { return _effects[disabled]; }
    void setUpEffect(const std::optional<ButtonEffect>& effect) { _effects[up] = effect; }
    void setOverEffect(const std::optional<ButtonEffect>& effect) { _effects[over] = effect; }
    void setDownEffect(const std::optional<ButtonEffect>& effect) { _effects[down] = effect; }
    void setDisabledEffect(const std::optional<ButtonEffect>& effect) { _effects[disabled] = effect; }

private:
    enum State { up, over, down, disabled, selectedUp, selectedOver, selectedDown, selectedDisabled };
    static constexpr size_t PLAIN_STATES = selectedUp;

    void setSkin(State state, Ref<Texture> skin);
    void setLabelStyle(State state, const TextStyle& style);

    State plainState() const { return static_cast<State>(_state.value_or(up) % PLAIN_STATES); }
    /// Shows a plain state, or its twin on a selected toggle.
    void enter(State plain);
    void show(State state);
    void showSkin(State state);
    void applyEffect();
    void refreshLabel();
    void setBrightness(float brightness);

    void onTouch(TouchEvent& event);
    bool hasStrayed(const Touch& touch) const;
    void trigger();

    std::optional<State> _state;
    std::array<Ref<Texture>, 2 * PLAIN_STATES> _skins;
    std::array<std::optional<TextStyle>, 2 * PLAIN_STATES> _labelStyles;
    std::array<std::optional<ButtonEffect>, PLAIN_STATES> _effects;

    Ref<Sprite> _container;
    Ref<DisplayObject> _support;
    Ref<TextField> _labelField;
    std::string _label;
    std::string _selectedLabel;
    std::optional<Rect> _sliceRect;
    Size _size;
    Tween _pulse;

    Callback _action;
    RawTouch _rawTouch;
    Value _data;
    std::string _sound = DEFAULT_SOUND;
    SoundsManager* _soundManager = DEFAULT_SOUNDS_MANAGER;
    float _volume = 1;
    bool _enabled = true;
    bool _toggle = false;
    bool _selected = false;
    bool _keepDownOnRollOut = false;
};

} // namespace lunaveil
