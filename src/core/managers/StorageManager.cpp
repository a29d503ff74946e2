#include "core/managers/StorageManager.h"

namespace lunaveil {

bool StorageManager::flushData()
{
    return !_isFlushingSuspended && writeData();
}

std::string StorageManager::activeUser()
{
    if (!_data["activeUser"])
        setActiveUser(UNIDENTIFIED_ACCOUNT);
    return _data["activeUser"].toText();
}

void StorageManager::setActiveUser(std::string_view userId)
{
    if (_data["activeUser"] == Value(userId))
        return;
    _data.set("activeUser", userId);
    flushData();
}

Value StorageManager::userData()
{
    return userData(activeUser());
}

Value StorageManager::userData(std::string_view userId)
{
    const Value users = childObject(_data, "users");
    return childObject(users, userId);
}

void StorageManager::setIsFlushingSuspended(bool suspended)
{
    _isFlushingSuspended = suspended;
    flushData();
}

Value StorageManager::childObject(Value parent, std::string_view key)
{
    if (!parent[key].isObject()) {
        parent.set(key, Value::object());
        flushData();
    }
    return parent[key];
}

} // namespace lunaveil
