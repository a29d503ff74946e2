/*
 * Runs the game on one loop and turns anything thrown into a message and status 1.
 */
#include "apps/DesktopGame.h"
#include "platform/base/Loop.h"

#include <fmt/format.h>
#include <unistd.h>

using namespace lunaveil;

int main(int argc, char** argv)
{
    const auto options = parseGameOptions(Program::game, argc, argv);
    if (const int* status = std::get_if<int>(&options))
        return *status;
    try {
        Loop loop;
        DesktopGame(std::get<GameOptions>(options)).run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "lunaveil: {}\n", error.what());
        // Without a terminal on standard error, the player would not see the printed line.
        if (!isatty(STDERR_FILENO))
            showFailureBox("Lunaveil", error.what());
        return 1;
    }
}
