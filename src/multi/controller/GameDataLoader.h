#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Scope.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// Gets the game data from the best place that has it: the server, the device's cache or the package.
class GameDataLoader {
public:
    using Done = std::function<void(Value gameData)>;

    /// `done` may run at once. When not even the package has usable data, the application ends instead.
    void load(Done done);

    /// Null for anything but a whole game-data file.
    static Value decode(ByteView file);

private:
    void onRemoteData(ByteView file);
    void onCachedData();
    void onDefaultData(ByteView file);

    Done _done;
    Scope _scope;
};

} // namespace lunaveil
