#pragma once

#include "platform/controls/Label.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Quad.h"

namespace lunaveil {

/// One editable line with a caret and a prompt. A touch on it takes the keyboard, one elsewhere gives it back.
/// Sends "change" when the player has edited the text, and "enter" for that key. It draws no background.
class TextInput : public Sprite {
public:
    static constexpr std::string_view ENTER = "enter";

    TextInput(Size size, const LabelStyle& style);

    std::string text() const;
    /// Sends no event.
    void setText(std::string_view text);
    /// Shown while the text is empty.
    void setPrompt(std::string_view prompt, const LabelStyle& style);
    void setMaxChars(size_t count) { _maxChars = count; }
    /// Shows dots in place of the characters.
    void setSecret(bool secret);

    bool hasFocus() const;
    void setFocus();
    void clearFocus();

    /// These resize the box and leave the glyphs as they are.
    void setWidth(float width) override;
    void setHeight(float height) override;

private:
    void onTouch(const TouchEvent& event);
    void onKey(const KeyboardEvent& key);
    void onFocus(bool focused);

    void insert(std::string_view text);
    void erase(size_t first, size_t end);
    void moveCaret(size_t position);
    void refresh();

    Size _size;
    std::u32string _text;
    size_t _caretPosition = 0;
    size_t _maxChars = 1000;
    bool _secret = false;
    Ref<Quad> _touchArea;
    Ref<TextField> _field;
    Ref<TextField> _prompt;
    Ref<Quad> _caret;
    Scope _whileFocused;
    Handle _blink;
};

} // namespace lunaveil
