/*
 * Runs one game whose driver reads standard input and answers on standard output, and turns any
 * exception into one line on standard error and exit status 1.
 */
#include "driver/game/DrivenGame.h"
#include "platform/base/Loop.h"

#include <fmt/format.h>

#include <iostream>
#include <unistd.h>

using namespace lunaveil;

namespace {

void drive(const GameOptions& options)
{
    // The loop comes first because the game runs on the current loop; it is also destroyed after
    // the game.
    Loop loop(options.realTime ? Loop::Clock::real : Loop::Clock::virtual_, options.seed);
    DrivenGame game(options);
    game.driver().serve(STDIN_FILENO, std::cout);
    // A failure noted by the device doesn't end `serve`, so it is looked up afterwards.
    if (!game.device().failure().empty())
        throw std::runtime_error(game.device().failure());
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = parseGameOptions(Program::driver, argc, argv);
    if (const int* status = std::get_if<int>(&options))
        return *status;
    try {
        drive(std::get<GameOptions>(options));
    } catch (const std::exception& error) {
        fmt::print(stderr, "lunaveil-driver: {}\n", error.what());
        return 1;
    }
}
