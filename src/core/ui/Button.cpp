/*
 * Turns touches on a sprite into button states, and a finished press into an action and events.
 * Touches, enabling and selection go through `enter`, which picks the plain or selected form of a
 * state, and `show`, which swaps the skin and then, on a real change, applies the effect and
 * redoes the label. The current state is unset until something is first shown, so several readers
 * fall back to `up`.
 */
#include "core/ui/Button.h"

#include "core/managers/SoundsManager.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr float HIGHLIGHT_BRIGHTNESS = 0.2f;
constexpr float HIGHLIGHT_SCALE = 1.05f;
/// The box of a label that has no skin to take its size from.
constexpr Size BARE_LABEL{100, 30};

} // namespace

// Read only while a button is being made, so a later change reaches just the buttons made after
// it.
PlainStyle Button::DEFAULT_STYLE =
    Value::object({{"font", "Times New Roman"}, {"size", 14}, {"color", 0}, {"bold", true}});

// `up` names every property that the others change, so returning to it undoes the y of 1 from
// `down` or the alpha of 0.5 from `disabled`.
ButtonEffects Button::DEFAULT_EFFECT{
    .up = ButtonEffect{.vars = {.x = 0, .y = 0, .scaleX = 1, .scaleY = 1, .alpha = 1}},
    .over = ButtonEffect{.brightness = 0.1f},
    .down = ButtonEffect{.vars = {.y = 1}, .brightness = 0.1f},
    .disabled = ButtonEffect{.vars = {.alpha = 0.5f}},
};

Button::Button(Ref<Texture> skin, std::string_view label) : _container(addChild(make<Sprite>()))
{
    // `refreshLabel` dereferences the up style when the current state has none, so this entry must
    // be filled before a label is shown.
    _labelStyles[up] = PlainStyle().over(DEFAULT_STYLE);
    setUseHandCursor(true);
    if (skin)
        setUpSkin(std::move(skin));
    setLabel(label);
    on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](TouchEvent& event) { onTouch(event); });
}

void Button::dispose()
{
    // The action or a handler may own the last reference to this button, and dropping it below
    // would then destroy the object halfway through.
    const auto hold = weak_from_this().lock();
    _skins = {};
    _effects = {};
    _labelStyles = {};
    _labelField = nullptr;
    _action = nullptr;
    _rawTouch = nullptr;
    _soundManager = nullptr;
    _data = {};
    Sprite::dispose();
}

Ref<Button> Button::createButton(Ref<Texture> skin, Callback action, std::string_view label,
                                 const PlainStyle& labelStyle, const ButtonEffects& effects)
{
    // The label comes last, so its field is made once, with the final style and the size of the
    // skin.
    auto button = make<Button>(std::move(skin));
    button->_action = std::move(action);
    button->_effects = {effects.up, effects.over, effects.down, effects.disabled};
    button->_labelStyles[up] = labelStyle.over(DEFAULT_STYLE);
    button->setLabel(label);
    return button;
}

Ref<Button> Button::createToggleButton(Ref<Texture> normalSkin, Ref<Texture> selectedSkin, Callback action,
                                       std::string_view label, const PlainStyle& labelStyle,
                                       std::string_view selectedLabel, const PlainStyle& selectedLabelStyle,
                                       const ButtonEffects& effects)
{
    auto button = createButton(std::move(normalSkin), std::move(action), label, labelStyle, effects);
    button->setIsToggle(true);
    button->setSelectedUpSkin(std::move(selectedSkin));
    button->setSelectedLabel(selectedLabel);
    if (selectedLabelStyle)
        button->setSelectedUpLabelStyle(selectedLabelStyle.over(DEFAULT_STYLE));
    return button;
}

Ref<Button> Button::createStatesButton(const ByButtonState<Ref<Texture>>& skins, Callback action,
                                       std::string_view label, const ByButtonState<PlainStyle>& labelStyles)
{
    auto button = createButton(skins.up, std::move(action), label, labelStyles.up, {});
    button->_skins = {skins.up, skins.over, skins.down, skins.disabled};
    button->setOverLabelStyle(labelStyles.over.over(DEFAULT_STYLE));
    button->setDownLabelStyle(labelStyles.down.over(DEFAULT_STYLE));
    button->setDisabledLabelStyle(labelStyles.disabled.over(DEFAULT_STYLE));
    return button;
}

Ref<Image> Button::addIcon(const Ref<Button>& button, Ref<Texture> icon, std::string_view align,
                           std::optional<Point> offset, float fit)
{
    auto image = make<Image>(std::move(icon));
    // Measured before the icon is added, so the icon doesn't count towards the face it is fitted
    // to.
    const Rect face = button->_container->localBounds();
    if (fit != 0)
        AlignUtil::fit(face, image, false, fit);
    if (align != AlignUtil::ALIGN_NONE)
        AlignUtil::align(face, image, align, offset.value_or(Point{}));
    else if (offset)
        image->setPosition(*offset);
    return button->_container->addChild(std::move(image));
}

void Button::resize(int width, int height, std::optional<Rect> sliceRect)
{
    _sliceRect = sliceRect;
    _size = {static_cast<float>(width), static_cast<float>(height)};
    // A plain and a nine-slice picture are different objects, so the old one goes and `showSkin`
    // makes the kind that `_sliceRect` now calls for.
    _container->removeChild(std::exchange(_support, nullptr), true);
    // The current state may have no skin of its own, and must not leave the button bare.
    showSkin(up);
    // A missing skin leaves the last picture, so a toggle in `selectedOver` with only `up` and
    // `selectedUp` skins ends on `selectedUp`.
    showSkin(_selected ? selectedUp : up);
    showSkin(_state.value_or(up));
    refreshLabel();
}

void Button::highlight(int times, Seconds duration, bool size, bool brightness)
{
    // A pulse is a leg out and a leg back, and the first leg is no repeat: 3 pulses are 6 legs, so
    // 5 repeats. An odd count ends at the starting value.
    const int repeats = 2 * times - 1;
    if (brightness && !_pulse.isPlaying()) {
        // Writes only in `up`, so a hover or press keeps the brightness of its own effect.
        _pulse = Tween::value(scope(), 0, HIGHLIGHT_BRIGHTNESS, duration, [this](double value) {
            if (_state == up)
                setBrightness(static_cast<float>(value));
        });
        _pulse.repeat(repeats).yoyo();
    }
    if (size && !Tween::isTweening(this))
        Tween::to(scope(), this, duration).scale(HIGHLIGHT_SCALE).linear().repeat(repeats).yoyo();
}

void Button::setIsEnabled(bool enabled)
{
    _enabled = enabled;
    setUseHandCursor(enabled);
    enter(enabled ? up : disabled);
}

void Button::setIsSelected(bool selected)
{
    if (!_toggle || selected == _selected)
        return;
    // Set before `enter`, which reads it to pick the state; listeners then find the new state
    // already on show.
    _selected = selected;
    enter(up);
    dispatchEventWith(Event::CHANGE);
}

std::string_view Button::currentState() const
{
    // Indexed by `State`, so the order must match the enum.
    static constexpr std::string_view NAMES[] = {
        UP_STATE,          OVER_STATE,          DOWN_STATE,          DISABLED_STATE,
        SELECTED_UP_STATE, SELECTED_OVER_STATE, SELECTED_DOWN_STATE, SELECTED_DISABLED_STATE,
    };
    return _state ? NAMES[*_state] : "";
}

void Button::setLabel(std::string_view label)
{
    _label = label;
    refreshLabel();
}

void Button::setSelectedLabel(std::string_view label)
{
    _selectedLabel = label;
    refreshLabel();
}

void Button::setSkin(State state, Ref<Texture> skin)
{
    _skins[state] = std::move(skin);
    show(_state.value_or(up));
}

void Button::setLabelStyle(State state, const TextStyle& style)
{
    _labelStyles[state] = style;
    refreshLabel();
}

// The second half of `State` repeats the first in the same order, so adding 4 turns `over` (1)
// into `selectedOver` (5), and `plainState` gets back with 5 % 4 = 1.
void Button::enter(State plain)
{
    show(_toggle && _selected ? static_cast<State>(plain + PLAIN_STATES) : plain);
}

// The skin comes first because the label takes its box from it. It is checked even in an unchanged
// state, for `setSkin`, while repeated hover touches don't restart the effect. An unset state
// counts as a change.
void Button::show(State state)
{
    showSkin(state);
    if (std::exchange(_state, state) != state) {
        applyEffect();
        refreshLabel();
    }
}

void Button::showSkin(State state)
{
    const Ref<Texture>& skin = _skins[state];
    if (!skin)
        return;
    if (!_support) {
        _support = _sliceRect ? Ref<DisplayObject>(make<NineSliceImage>(NineSlice{})) : make<Image>();
        _container->addChildAt(_support, 0);
    }
    // A nine-slice picture exists only while `_sliceRect` is set, since `resize` drops the old
    // picture whenever it sets the rect.
    if (auto* sliced = dynamic_cast<NineSliceImage*>(_support.get()); sliced && sliced->texture() != skin) {
        sliced->setSlices({skin, *_sliceRect});
        sliced->setSize(_size.width, _size.height);
    } else if (auto* image = dynamic_cast<Image*>(_support.get()); image && image->texture() != skin) {
        image->setTexture(skin);
        image->readjustSize();
    }
}

void Button::applyEffect()
{
    // A selected state shares the effect of its plain twin. With no up effect to fall back on
    // either, pose and filter stay as they are.
    const auto& effect = _effects[plainState()] ? _effects[plainState()] : _effects[up];
    if (!effect)
        return;
    if (effect->duration > 0s) {
        Tween::to(scope(), _container, effect->duration).pose(effect->vars);
    } else if (effect->vars != Pose{}) {
        // A tween still running from an earlier effect would overwrite this pose.
        Tween::killTweensOf(_container);
        effect->vars.applyTo(*_container);
    }
    setBrightness(effect->brightness);
}

void Button::setBrightness(float brightness)
{
    if (brightness == 0)
        return _container->setFilter(nullptr);
    auto filter = std::dynamic_pointer_cast<ColorMatrixFilter>(_container->filter());
    if (!filter) {
        filter = make<ColorMatrixFilter>();
        _container->setFilter(filter);
    }
    // Cleared first, because adjustments build on the matrix and a pulse calls this at each step.
    filter->reset();
    filter->adjustBrightness(brightness);
}

void Button::refreshLabel()
{
    const std::string& text = _selected && !_selectedLabel.empty() ? _selectedLabel : _label;
    // An empty text goes on if a field exists, to clear it. The disposed check must come before
    // the styles are read, since `dispose` empties them.
    if (isDisposed() || (text.empty() && !_labelField))
        return;

    const auto& own = _labelStyles[_state.value_or(up)];
    // A copy, so that a stored size of 0 stays 0 and follows the next skin too. A skin of 120.5 by
    // 40 gives a box of 120 by 40.
    TextStyle style = own ? *own : *_labelStyles[up];
    const Size face = _support ? _support->bounds().size() : BARE_LABEL;
    if (style.width == 0)
        style.width = static_cast<int32_t>(face.width);
    if (style.height == 0)
        style.height = static_cast<int32_t>(face.height);

    if (!_labelField)
        _labelField = _container->addChild(make<TextField>(style.width, style.height));
    TextStyle::applyStyle(*_labelField, style);
    _labelField->setText(text);
}

void Button::onTouch(TouchEvent& event)
{
    // The handlers run as copies, since they may dispose the button, which drops the originals.
    if (_rawTouch)
        RawTouch{_rawTouch}(event, *this);
    if (!_enabled || isDisposed())
        return;

    const Touch* touch = event.getTouch(*this);
    if (!touch)
        return enter(up);

    // Once a press strays the state is `up`, so moving back or letting go does nothing until a new
    // press begins.
    const bool pressed = plainState() == down;
    if (touch->phase == TouchPhase::hover) {
        enter(over);
    } else if (touch->phase == TouchPhase::began && (_toggle || !pressed)) {
        enter(down);
        if (_soundManager && !_sound.empty())
            _soundManager->playSound(_sound, _volume);
    } else if (touch->phase == TouchPhase::moved && pressed && !_keepDownOnRollOut && hasStrayed(*touch)) {
        enter(up);
    } else if (touch->phase == TouchPhase::ended && pressed) {
        trigger();
    }
}

bool Button::hasStrayed(const Touch& touch) const
{
    // In the global coordinates of the touch. With a reach of 50, a button from x 100 to 200 keeps
    // its press from 50 to 250 inclusive.
    const Rect reach = boundsIn(nullptr).inflated(MAX_DRAG_DIST, MAX_DRAG_DIST);
    const auto [x, y] = touch.position;
    return x < reach.x || x > reach.right() || y < reach.y || y > reach.bottom();
}

void Button::trigger()
{
    // The state settles before the action runs, so an action that disables the button isn't undone
    // by `enter(up)`, and one on a toggle reads the new selection.
    if (_toggle)
        setIsSelected(!_selected);
    else
        enter(up);
    if (_action)
        Callback{_action}();
    dispatchEventWith(Event::TRIGGERED);
}

} // namespace lunaveil
