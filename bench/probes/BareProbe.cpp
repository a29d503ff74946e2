/*
 * Opens a window, paints one cleared frame, and prints the moment when it was done and the
 * process's peak memory.
 */
#include "Readings.h"
#include "platform/display/host/GlesAttributes.h"

#include <GLES2/gl2.h>
#include <SDL.h>

using namespace lunaveil;

/// The yardstick: a window and a context like the game's, and one cleared frame.
int main()
{
    // Hints and context attributes have to be set before the window is made.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_Init(SDL_INIT_VIDEO);
    askForGlesContext();
    SDL_Window* window =
        SDL_CreateWindow("Bare", 0, 0, readings::WINDOW_WIDTH, readings::WINDOW_HEIGHT, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) {
        std::fprintf(stderr, "no bare window: %s\n", SDL_GetError());
        return 1;
    }

    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    // Waits until the frame is really drawn, so that the time isn't taken too early.
    glFinish();
    readings::print("ready", readings::milliseconds());
    readings::print("peak", readings::megabytes("VmHWM:"));
    SDL_Quit();
}
