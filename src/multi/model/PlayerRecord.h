#pragma once

#include "core/managers/StorageManager.h"
#include "multi/controller/Context.h"

namespace lunaveil {

/// Sets one key of the active player's stored record and writes the storage.
inline void storeForPlayer(std::string_view key, Value value)
{
    StorageManager& storage = Context::storageManager();
    storage.userData().set(key, std::move(value));
    storage.flushData();
}

} // namespace lunaveil
