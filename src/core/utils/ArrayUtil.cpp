/*
 * Flattens values into lists, copies lists and compares values, either strictly or with scalars of
 * different kinds compared as numbers.
 */
#include "core/utils/ArrayUtil.h"

namespace lunaveil {

Value::List ArrayUtil::toArray(const Value& iterable)
{
    Value::List values = iterable.items();
    for (const auto& [key, value] : iterable.members())
        values.push_back(value);
    return values;
}

Value ArrayUtil::copyArray(const Value& list)
{
    return list.isList() ? Value::list(list.items()) : Value();
}

bool ArrayUtil::strictlyEqual(const Value& a, const Value& b)
{
    // Values with an identity are equal only when they share it, whatever their contents.
    if (a.identity() || b.identity())
        return a.identity() == b.identity();
    return a == b;
}

bool ArrayUtil::looselyEqual(const Value& a, const Value& b)
{
    const auto isScalar = [](const Value& value) { return !value.isNull() && !value.identity(); };
    // Null is no scalar here, so it isn't compared as a number.
    if (a.kind() != b.kind() && isScalar(a) && isScalar(b))
        return a.toReal() == b.toReal();
    return strictlyEqual(a, b);
}

} // namespace lunaveil
