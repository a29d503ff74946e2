#pragma once

#include "platform/base/Record.h"

#include <typeindex>

namespace lunaveil {

/// Fills records and plain objects from plain objects, and turns records back into them.
class ObjectUtil {
public:
    /// Copies the keys of `source` that `target` has a field for, converted to the field's type. Without
    /// `overrideExistingValues`, only fields whose value counts as false are written.
    template <Record T>
    static void fromObject(T& target, const Value& source, bool /*isTargetTyped*/ = true,
                           bool overrideExistingValues = true)
    {
        if (overrideExistingValues)
            return readFields(target, source);

        const Value current = toValue(target);
        Value vacant = Value::object();
        for (const auto& [key, value] : source.members())
            if (!current[key])
                vacant.set(key, value);
        readFields(target, vacant);
    }

    /// The same for a plain object, which takes keys that it lacks only without `isTargetTyped`.
    /// Lists and objects are shared, not copied.
    static void fromObject(Value& target, const Value& source, bool isTargetTyped = true,
                           bool overrideExistingValues = true);

    /// The fields of a record; a deep copy without `isTargetTyped`.
    template <Record T>
    static Value toObject(const T& target, bool isTargetTyped = true)
    {
        return isTargetTyped ? toValue(target) : cloneObject(target);
    }

    /// A plain object declares no fields, so with `isTargetTyped` it gives an empty one.
    static Value toObject(const Value& target, bool isTargetTyped = true);

    /// A deep copy; null for a value that counts as false.
    static Value cloneObject(const Value& value) { return value ? value.clone() : Value(); }
    static Value cloneObject(const Record auto& record) { return toValue(record).clone(); }

    static bool isEmptyObject(const Value& value) { return value.size() == 0; }
    /// Fields are not keys.
    static bool isEmptyObject(const Record auto&) { return true; }

    static std::type_index getClass(const auto& value) { return typeid(value); }
};

} // namespace lunaveil
