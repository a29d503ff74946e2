#pragma once

#include "server/store/Accounts.h"
#include "server/store/Credentials.h"
#include "server/store/Rankings.h"
#include "server/store/Receipts.h"

namespace lunaveil {

/// All that the server keeps, in one database.
struct Store {
    /// Creates the file and its tables if need be.
    explicit Store(const files::Path& file);

    /// A number that rises whenever the server starts with other game data, so that players download it.
    int64_t revisionOf(ByteView gameData);

    Database database;
    Accounts accounts{database};
    Credentials credentials{database};
    Rankings rankings{database};
    Receipts receipts{database};
};

} // namespace lunaveil
