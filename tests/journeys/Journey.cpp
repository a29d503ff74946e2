/*
 * Frames a playthrough as a test: problems are cleared before it, and any that remain after it
 * make it fail.
 */
#include "journeys/Journey.h"

#include "platform/base/Diagnostics.h"

namespace lunaveil {

Journey::Journey()
{
    options.dataFolder = folder / "data";
    problems::clear();
}

void Journey::TearDown()
{
    if (HasFailure() && isRunning() && !game().window().isClosed())
        shot(fmt::format("failed-{}", testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Quitting comes before the check, so that problems reported while the game shuts down count
    // too.
    quit();
    EXPECT_THAT(problems::all(), testing::IsEmpty());
    problems::clear();
}

void Journey::shot(std::string_view name)
{
    if (const char* shots = std::getenv("LUNAVEIL_SHOTS"))
        driver().shot(files::Path(shots) / fmt::format("{}.png", name));
}

} // namespace lunaveil
