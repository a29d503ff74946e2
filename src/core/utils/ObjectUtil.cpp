#include "core/utils/ObjectUtil.h"

namespace lunaveil {

void ObjectUtil::fromObject(Value& target, const Value& source, bool isTargetTyped, bool overrideExistingValues)
{
    if (!target.isObject())
        return;
    for (const auto& [key, value] : source.members()) {
        const bool isCandidate = !isTargetTyped || target.has(key);
        if (isCandidate && (overrideExistingValues || !target[key]))
            target.set(key, value);
    }
}

Value ObjectUtil::toObject(const Value& target, bool isTargetTyped)
{
    if (target.isNull())
        return {};
    return isTargetTyped ? Value::object() : cloneObject(target);
}

} // namespace lunaveil
