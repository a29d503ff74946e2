/*
 * Checks the limits of parseWindowSize() at both ends and its refusal of malformed text.
 */
#include "apps/GameOptions.h"

#include <CLI/CLI.hpp>
#include <gmock/gmock.h>

namespace lunaveil {
namespace {

TEST(GameOptions, AWindowSizeIsTakenOnlyAsWideAndAsHighAsAWindowCanBe)
{
    EXPECT_EQ(parseWindowSize("1280x720"), (PixelSize{1280, 720}));
    EXPECT_EQ(parseWindowSize("480x360"), SMALLEST_WINDOW);
    EXPECT_EQ(parseWindowSize("8192x8192"), (PixelSize{8192, 8192}));
    // The first two miss the minimum by one pixel, and the third has its sides swapped.
    for (const char* refused : {"479x360", "480x359", "360x480", "8193x720", "1280x720x", "1280", "wide", ""})
        EXPECT_THROW(parseWindowSize(refused), CLI::ValidationError) << refused;
}

} // namespace
} // namespace lunaveil
