#pragma once

#include "core/vos/TextStyle.h"

namespace lunaveil {

/// A text style as a widget takes it: a layout entry, whose keys are laid over the widget's default style, or a
/// whole `TextStyle`, which has all keys and so stands for itself.
class PlainStyle {
public:
    PlainStyle() = default;
    PlainStyle(Value keys) : _keys(std::move(keys)) {}
    PlainStyle(const TextStyle& style) : _keys(style.toObject()) {}

    explicit operator bool() const { return !_keys.isNull(); }
    TextStyle over(const PlainStyle& base) const { return TextStyle(_keys, base._keys); }

    Value& keys() { return _keys; }

private:
    Value _keys;
};

} // namespace lunaveil
