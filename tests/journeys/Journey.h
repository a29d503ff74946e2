#pragma once

#include "driver/game/Playthrough.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {

/// The base of tests that play the whole game. A journey fails if it leaves any problem behind.
class Journey : public testing::Test, protected Playthrough {
protected:
    Journey();
    void TearDown() override;

    /// Writes NAME.png into the folder that $LUNAVEIL_SHOTS names, if it is set.
    void shot(std::string_view name);

    TempFolder folder;
};

} // namespace lunaveil
