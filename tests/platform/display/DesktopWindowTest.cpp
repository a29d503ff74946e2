/*
 * Opens windows through SDL's own video drivers and checks how system events arrive as the game's
 * events, and which errors appear when there is no display or no GL. Each test sets the
 * environment variables it needs before it makes a window, because SDL reads them when its video
 * part starts. They hold for the whole process, so no test may count on what another has left.
 */
#include "platform/display/Quad.h"
#include "support/OffscreenTest.h"

#include <SDL.h>

namespace lunaveil {
namespace {

TEST(DesktopWindowTest, TurnsSystemEventsIntoTheGames)
{
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    const Loop loop;
    // This keeps the GL driver loaded. SDL would unload it, and the leak check would blame us for its globals.
    Window({.offscreen = true}).paint();
    // The stage is set to twice the window's size, so a press at (10, 20) in the window must be
    // heard at (20, 40).
    Window window({.size = {640, 480}});
    Stage& stage = window.stage();
    stage.setStageSize({1280, 960});

    Scope scope;
    std::vector<std::string> heard;
    for (const auto type : {Window::DEACTIVATE, Window::ACTIVATE, Window::EXITING})
        window.on(scope, type, [&](Event& event) { heard.push_back(event.type()); });
    stage.on<TouchEvent>(scope, TouchEvent::TOUCH, [&](TouchEvent& event) {
        if (const Touch* touch = event.getTouch(stage, TouchPhase::began))
            heard.push_back(fmt::format("press {} {}", touch->position.x, touch->position.y));
    });
    stage.on<KeyboardEvent>(scope, KeyboardEvent::KEY_DOWN,
                            [&](KeyboardEvent& event) { heard.push_back((event.ctrl ? "ctrl+" : "") + event.key); });

    // SDL_Event is a union, so each entry fills the one member that fits its type. Losing the
    // focus and then being minimized must give a single "deactivate". The quit event comes last
    // because it ends run().
    for (SDL_Event event : std::initializer_list<SDL_Event>{
             {.button =
                  {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 10, .y = 20}},
             {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_v, .mod = KMOD_LCTRL}}},
             {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_RETURN}}},
             {.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}},
             {.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}},
             {.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}},
             {.type = SDL_QUIT}})
        SDL_PushEvent(&event);
    window.run();
    EXPECT_THAT(heard, testing::ElementsAre("press 20 40", "ctrl+v", "enter", "deactivate", "activate", "exiting"));
}

TEST(DesktopWindowTest, RefusesToRunUnseen)
{
    // The first would name a driver outright, and the other two lead SDL to an X11 or Wayland
    // display.
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "XDG_RUNTIME_DIR"})
        unsetenv(variable);
    const Loop loop;
    EXPECT_THAT([] { Window({}); }, testing::ThrowsMessage<DisplayError>(testing::HasSubstr("no display")));
}

TEST(DesktopWindowTest, SaysWhatToInstallWithoutGl)
{
    // SDL's dummy driver starts without a display but offers no GL, so the failure comes later
    // than in the test above.
    setenv("SDL_VIDEODRIVER", "dummy", true);
    const Loop loop;
    EXPECT_THAT([] { Window({}); }, testing::ThrowsMessage<DisplayError>(testing::HasSubstr("install libegl-mesa0")));
    // A constructor that throws must not leave its half-made window behind as the current one.
    EXPECT_EQ(Window::current(), nullptr);
}

} // namespace
} // namespace lunaveil
