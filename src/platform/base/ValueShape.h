#pragma once

#include "platform/base/Value.h"

#include <algorithm>
#include <cmath>

namespace lunaveil {

/// Tests of what came from outside, for those who decode it: each says whether a value has the kind and range that a
/// field needs.
namespace shape {

inline bool isFinite(const Value& value)
{
    return value.isNumber() && std::isfinite(value.toReal());
}

/// A whole number from 0 to `limit`.
inline bool isCount(const Value& value, int64_t limit = INT32_MAX)
{
    return value.isInt() && value.toInt64() >= 0 && value.toInt64() <= limit;
}

inline bool isTextOrNull(const Value& value)
{
    return value.isText() || value.isNull();
}

/// A text that is not empty.
inline bool isName(const Value& value)
{
    return value.isText() && !value.text().empty();
}

/// A list of at most `limit` items, each of which passes `check`.
template <class Check>
bool isListOf(const Value& value, size_t limit, Check check)
{
    return value.isList() && value.size() <= limit && std::ranges::all_of(value.items(), check);
}

/// An object whose every member passes `check`.
template <class Check>
bool isObjectOf(const Value& value, Check check)
{
    return value.isObject() &&
           std::ranges::all_of(value.members(), [&](const auto& member) { return check(member.second); });
}

} // namespace shape
} // namespace lunaveil
