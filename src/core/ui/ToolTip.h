#pragma once

#include "core/ui/PlainStyle.h"
#include "core/utils/AlignUtil.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Ease.h"

namespace lunaveil {

class TextField;

/// A text, or a function that is asked for it at each update.
class ToolTipText {
public:
    ToolTipText() = default;
    ToolTipText(std::string text) : _text(std::move(text)) {}
    ToolTipText(const char* text) : _text(text) {}
    template <std::invocable F>
    ToolTipText(F source) : _source(std::move(source))
    {
    }

    explicit operator bool() const { return _source || !_text.empty(); }
    bool isFunction() const { return static_cast<bool>(_source); }
    std::string get() const { return _source ? _source() : _text; }

private:
    std::string _text;
    std::function<std::string()> _source;
};

/// A text on a frame that sizes itself to it. It takes no touches, and stays empty without frame textures.
class ToolTip : public Sprite {
public:
    static constexpr float DEFAULT_WIDTH = 100;
    static constexpr float DEFAULT_HEIGHT = 30;

    static inline Seconds TOOLTIP_FADE_TIME = 0.2s;
    static inline Seconds TOOLTIP_DELAY = 0.7s;
    static inline Ease TOOLTIP_FADE_EASING = ease::linear;
    static inline std::string_view DEFAULT_ALIGN = AlignUtil::ALIGN_RIGHT_BOTTOM;
    static inline Point DEFAULT_OFFSET{10, 10};
    static inline WeakRef<Sprite> DEFAULT_PARENT;
    static inline int DEFAULT_PADDING = 6;
    static PlainStyle DEFAULT_STYLE;
    static inline NineSlice DEFAULT_SCALE9_TEXTURE;

    /// A `fixedWidth` of 0 fits the width to the text too; a `padding` of 0 is the default one.
    explicit ToolTip(ToolTipText text = {}, const PlainStyle& textStyle = {}, int fixedWidth = 0, int padding = 0,
                     NineSlice scale9Texture = {});
    void dispose() override;

    /// Stores them; `update` shows them.
    void setParameters(ToolTipText text = {}, const PlainStyle& textStyle = {}, int fixedWidth = 0, int padding = 0,
                       NineSlice scale9Texture = {});
    void createChildren();
    /// Fits the field to the text and the frame to the field.
    void update();

    const ToolTipText& text() const { return _text; }
    void setText(ToolTipText text) { change(_text, std::move(text)); }
    const TextStyle& textSyle() const { return _style; }
    void setTextSyle(TextStyle style) { change(_style, std::move(style)); }
    int fixedWidth() const { return _fixedWidth; }
    void setFixedWidth(int width) { change(_fixedWidth, width); }
    int padding() const { return _padding; }
    void setPadding(int padding) { change(_padding, padding); }
    const NineSlice& scale9Texture() const { return _slices; }
    /// A frame that is made already keeps its textures.
    void setScale9Texture(NineSlice slices) { change(_slices, std::move(slices)); }

    Ref<NineSliceImage> support;
    Ref<TextField> txtTip;

private:
    template <class T>
    void change(T& setting, T value)
    {
        setting = std::move(value);
        update();
    }

    ToolTipText _text;
    TextStyle _style;
    int _fixedWidth = 0;
    int _padding = 0;
    NineSlice _slices;
};

} // namespace lunaveil
