/*
 * Edits one line of text held as UTF-32, so that a caret position counts characters, while the
 * text field and callers get UTF-8. Touches, keys and typed text change the text or the caret and
 * then go through `refresh`, which rebuilds what is shown from that state. Focus belongs to the
 * stage; while this input has it, `_whileFocused` holds the listener for touches elsewhere and the
 * blinking of the caret.
 */
#include "platform/controls/TextInput.h"

#include "platform/base/Utf8.h"
#include "platform/display/Window.h"

namespace lunaveil {
namespace {

constexpr float CARET_WIDTH = 2;
constexpr Seconds BLINK_TIME = 530ms;

} // namespace

TextInput::TextInput(Size size, const LabelStyle& style) : _size(size)
{
    _touchArea = addChild(make<Quad>(0, 0));
    _touchArea->setAlpha(0);
    _field = addChild(style.createField(size));
    _field->setAutoSize(AutoSize::horizontal);
    _field->setHAlign(HAlign::left);
    _field->setMayOverflow(true);
    _caret = addChild(make<Quad>(CARET_WIDTH, style.size * 1.15f, style.color));
    _caret->setVisible(false);
    setTouchGroup(true);
    // `refresh` uses the touch area, field and caret, so it has to come after they are made.
    refresh();

    on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    on<KeyboardEvent>(scope(), KeyboardEvent::KEY_DOWN, [this](const KeyboardEvent& key) { onKey(key); });
    on<TextEvent>(scope(), TextEvent::TEXT_INPUT, [this](const TextEvent& event) { insert(event.text); });
    on(scope(), Stage::FOCUS_IN, [this] { onFocus(true); });
    on(scope(), Stage::FOCUS_OUT, [this] { onFocus(false); });
    on(scope(), Event::REMOVED_FROM_STAGE, [this] { clearFocus(); });
}

std::string TextInput::text() const
{
    return utf8::encode(_text);
}

void TextInput::setText(std::string_view text)
{
    _text = utf8::decode(utf8::truncate(text, _maxChars));
    moveCaret(_text.size());
}

void TextInput::setPrompt(std::string_view prompt, const LabelStyle& style)
{
    removeChild(_prompt, true);
    _prompt = addChild(style.createField(_size, std::string(prompt)));
    _prompt->setWordWrap(false);
    _prompt->setAutoScale(true);
    refresh();
}

void TextInput::setSecret(bool secret)
{
    _secret = secret;
    refresh();
}

bool TextInput::hasFocus() const
{
    return stage() && stage()->focus().get() == this;
}

void TextInput::setFocus()
{
    if (stage())
        stage()->setFocus(refTo(this));
}

void TextInput::clearFocus()
{
    if (hasFocus())
        stage()->setFocus(nullptr);
    // Runs even when the focus is already gone, as it may be after removal from the stage, so that
    // the stage's listener and the blinking end in either case.
    onFocus(false);
}

void TextInput::setWidth(float width)
{
    _size.width = width;
    refresh();
}

void TextInput::setHeight(float height)
{
    _size.height = height;
    refresh();
}

void TextInput::onTouch(const TouchEvent& event)
{
    if (const Touch* touch = event.getTouch(*this, TouchPhase::began)) {
        setFocus();
        // The field's index counts bytes of the text shown, and the caret counts characters. With
        // dots, which take three bytes each, index 6 becomes caret position 2. As there is one dot
        // for each character, the result fits the hidden text too.
        moveCaret(utf8::length(_field->text().substr(0, _field->indexAt(touch->locationIn(*_field)))));
    }
}

void TextInput::onKey(const KeyboardEvent& key)
{
    if (!hasFocus())
        return;
    // Stays at 0 at the start of the text, where subtracting 1 from an unsigned position would
    // wrap round.
    const size_t previous = _caretPosition - (_caretPosition > 0);
    if ((key.ctrl && !key.shift && key.key == "v") || (key.shift && key.key == "insert"))
        insert(Window::current() ? Window::current()->clipboard() : "");
    else if (key.key == "backspace")
        erase(key.ctrl ? 0 : previous, _caretPosition);
    else if (key.key == "delete")
        erase(_caretPosition, _caretPosition + 1);
    else if (key.key == "left" || key.key == "home")
        moveCaret(key.key == "left" ? previous : 0);
    else if (key.key == "right" || key.key == "end")
        moveCaret(key.key == "right" ? _caretPosition + 1 : _text.size());
    else if (key.key == "escape")
        clearFocus();
    else if (key.key == "enter")
        dispatchEventWith(ENTER);
}

void TextInput::onFocus(bool focused)
{
    // Clearing first keeps a repeated focus from leaving two listeners on the stage, and is all
    // that losing the focus needs.
    _whileFocused.clear();
    if (focused) {
        stage()->on<TouchEvent>(_whileFocused, TouchEvent::TOUCH, [this](const TouchEvent& event) {
            if (event.getTouch(*stage(), TouchPhase::began) && !event.getTouch(*this))
                clearFocus();
        });
    }
    refresh();
}

void TextInput::insert(std::string_view text)
{
    // Only the room that is left is filled: with a limit of 10 and 8 characters present, 2 more
    // fit. The inner minimum keeps the subtraction from wrapping when the limit was set below the
    // present length.
    std::u32string typed = utf8::decode(utf8::truncate(text, _maxChars - std::min(_maxChars, _text.size())));
    // Control characters become spaces so that pasted text stays on one line: a line feed between
    // two words turns into a gap.
    std::ranges::replace_if(
        typed, [](char32_t character) { return character < ' ' || character == 0x7F; }, U' ');
    if (typed.empty())
        return;
    _text.insert(_caretPosition, typed);
    moveCaret(_caretPosition + typed.size());
    dispatchEventWith(Event::CHANGE);
}

void TextInput::erase(size_t first, size_t end)
{
    // Covers backspace at the start and delete at the end, which change nothing and send no event.
    // It also keeps `first` inside the string, as `erase` requires; an `end` beyond the text is
    // cut off by the string itself.
    if (first >= std::min(end, _text.size()))
        return;
    _text.erase(first, end - first);
    moveCaret(first);
    dispatchEventWith(Event::CHANGE);
}

void TextInput::moveCaret(size_t position)
{
    _caretPosition = std::min(position, _text.size());
    refresh();
}

void TextInput::refresh()
{
    _touchArea->setNaturalSize(_size);
    setClipRect(Rect{0, 0, _size.width, _size.height});
    if (_prompt) {
        _prompt->setSize(_size.width, _size.height);
        _prompt->setVisible(_text.empty());
    }

    // One dot for each character keeps caret positions valid in both forms.
    const std::u32string shown = _secret ? std::u32string(_text.size(), U'•') : _text;
    _field->setHeight(_size.height);
    _field->setText(utf8::encode(shown));

    // The line slides just far enough to keep the caret in the box, and leaves no needless room behind its end.
    const float caret = _field->caretAt(utf8::encode(shown.substr(0, _caretPosition)).size()).x;
    const float room = std::max(0.f, _size.width - CARET_WIDTH);
    const float end = _field->textBounds().right();
    // With room for 100 and a caret at the text's end, 150, the line moves to -50. If the text
    // then shrinks to 120, it slides back to -20, so its end meets the edge again. With the caret
    // moved to 0, the clamp brings the line to 0. The bounds are in order because room is never
    // negative.
    _field->setX(std::clamp(std::max(_field->x(), std::min(0.f, room - end)), -caret, room - caret));
    _caret->setPosition(_field->x() + caret, (_size.height - _caret->height()) / 2);

    // Restarting the blink on each refresh keeps the caret visible while the player types or moves
    // it.
    _blink.cancel();
    _caret->setVisible(hasFocus());
    if (hasFocus())
        _blink = _whileFocused.every(BLINK_TIME, [this] { _caret->setVisible(!_caret->visible()); });
}

} // namespace lunaveil
