#pragma once

#include "core/vos/TextStyle.h"

namespace lunaveil {

/// A text style as a widget takes it: a layout entry, whose keys are laid over the widget's default style, or a
/// whole `TextStyle`, which has all keys and so stands for itself.
class PlainStyle {
public:
    PlainStyle() = default;
    PlainStyle(Value keys, std::string layoutKey = {}) : _keys(std::move(keys)), _layoutKey(std::move(layoutKey)) {}
    PlainStyle(const TextStyle& style) : _keys(style.toObject()), _layoutKey(style.layoutKey) {}

    explicit operator bool() const { return !_keys.isNull(); }

    TextStyle over(const PlainStyle& base) const
    {
        TextStyle style(_keys, base._keys);
        style.layoutKey = *this ? _layoutKey : base._layoutKey;
        return style;
    }

private:
    Value _keys;
    std::string _layoutKey;
};

} // namespace lunaveil
