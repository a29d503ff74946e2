#pragma once

#include "platform/base/Value.h"

namespace lunaveil {

/// One record for each player who has used the device, and the id of the one now active.
/// By itself it remembers nothing between runs; `MobileStorageManager` adds the files.
class StorageManager {
public:
    static inline std::string UNIDENTIFIED_ACCOUNT = "unidentified";

    StorageManager() = default;
    StorageManager(const StorageManager&) = delete;
    StorageManager& operator=(const StorageManager&) = delete;
    virtual ~StorageManager() = default;

    /// The root record.
    Value data() const { return _data; }
    /// Writes the whole root record. False when that failed or writing is suspended.
    bool flushData();

    std::string activeUser();
    void setActiveUser(std::string_view userId);

    /// The active player's live record: change it in place, then call `flushData`.
    Value userData();
    Value getUserData() { return userData(); }
    /// Any player's live record, made where there is none.
    Value userData(std::string_view userId);

    bool isFlushingSuspended() const { return _isFlushingSuspended; }
    /// Writes asked for in the meantime are dropped; ending the suspension writes once.
    void setIsFlushingSuspended(bool suspended);

    /// Does nothing when the cache already has this revision and version.
    virtual void cacheGameData(const Value& /*remoteData*/, int32_t /*rev*/, std::string_view /*version*/) {}
    /// 0, empty and null without a cache.
    virtual int32_t gameDataRev() const { return 0; }
    virtual std::string gameDataVersion() const { return {}; }
    virtual Value gameData() const { return {}; }

protected:
    void setData(Value root) { _data = std::move(root); }
    virtual bool writeData() { return true; }

private:
    Value childObject(Value parent, std::string_view key);

    Value _data = Value::object();
    bool _isFlushingSuspended = false;
};

} // namespace lunaveil
