/*
 * Opens a window of the desktop through SDL and carries its events to a Window. Building the
 * backend starts SDL's video, asks for the GL attributes and makes the window; the GL context
 * follows when createContext is called. A poll empties SDL's queue: quitting, a lost context and
 * window events go to the Window itself, and what is left becomes stage input through SdlInput,
 * but only while the window is started.
 */
#include "platform/display/host/GlesAttributes.h"
#include "platform/display/host/SdlInput.h"
#include "platform/display/host/WindowBackend.h"

#include <SDL.h>
#include <fmt/format.h>

namespace lunaveil {

namespace {

// Pairs an SDL handle with the function that frees it, which isn't called for null.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Keeps SDL's video running as long as its owner lives. The hints come before SDL_InitSubSystem
// because the driver is chosen there.
struct VideoSystem {
    VideoSystem()
    {
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        // Otherwise SDL would report a touch as a mouse event too, and the stage would get it
        // twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // The click that brings the window to the front also reaches the stage.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // SDL would try GLX first, where a missing graphics driver ends the process with a page of X errors.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // The last argument keeps a level that the environment already sets.
        SDL_setenv("EGL_LOG_LEVEL", "fatal", false);
        // Left to itself, SDL falls back on a driver that shows nothing. SDL_VIDEODRIVER still overrides this.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("XDG_RUNTIME_DIR") ? "x11,wayland" : "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO))
            throw DisplayError(fmt::format("there is no display ({}); run under X11 or Wayland", SDL_GetError()));
    }

    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// A window of the desktop, through SDL.
class DesktopBackend : public WindowBackend {
public:
    explicit DesktopBackend(const WindowOptions& options)
    {
        // Has to precede SDL_CreateWindow, since the attributes only shape what is created after
        // them.
        askForGlesContext();
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        _window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.size.width, options.size.height, flags));
        // When this throws, the members built so far are still destroyed, so SDL's video is shut
        // down again.
        if (!_window)
            failForLackOfGl(SDL_GetError());
        SDL_SetWindowMinimumSize(_window.get(), SMALLEST_WINDOW.width, SMALLEST_WINDOW.height);
    }

    void createContext() override
    {
        _context.reset(SDL_GL_CreateContext(_window.get()));
        if (!_context)
            failForLackOfGl(SDL_GetError());
        // Needs a current context, which SDL_GL_CreateContext has just made. From here on, swaps
        // are asked to wait for the display's refresh.
        SDL_GL_SetSwapInterval(1);
    }

    void destroyContext() override { _context.reset(); }
    void makeCurrent() override { SDL_GL_MakeCurrent(_window.get(), _context.get()); }
    void present() override { SDL_GL_SwapWindow(_window.get()); }

    Activity poll(Window& window) override
    {
        // Becomes worked after the first event taken. An event that closes the window ends the
        // loop, and later ones stay in the queue.
        Activity activity = Activity::idle;
        for (SDL_Event event; !window.isClosed() && SDL_PollEvent(&event); activity = Activity::worked)
            Loop::current().guarded([&] { handle(event, window); });
        return activity;
    }

    PixelSize drawableSize() const override
    {
        PixelSize size;
        SDL_GL_GetDrawableSize(_window.get(), &size.width, &size.height);
        return size;
    }

    void resize(PixelSize size) override { SDL_SetWindowSize(_window.get(), size.width, size.height); }

    float dotsPerInch() const override
    {
        float dpi = 0;
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window.get()), &dpi, nullptr, nullptr);
        // The value is still 0 where SDL cannot tell, and 96 then stands in.
        return dpi > 0 ? dpi : USUAL_DPI;
    }

    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test also holds for the mode that
    // setFullscreen asks for.
    bool fullscreen() const override { return SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN; }

    void setFullscreen(bool fullscreen) override
    {
        SDL_SetWindowFullscreen(_window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    std::string clipboard() const override
    {
        // The string is copied out before the temporary owner frees SDL's text at the end of the
        // statement.
        return Owned<char>(SDL_GetClipboardText(), [](char* text) { SDL_free(text); }).get();
    }
    void setClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

    void setIcon(const Bitmap& icon) override
    {
        // The surface borrows these pixels instead of copying them, so they are declared first and
        // outlive it.
        Bitmap straight = icon.unpremultiplied();
        const Owned<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(straight.pixels.data(), icon.width,
                                                                            icon.height, 32, icon.width * 4,
                                                                            SDL_PIXELFORMAT_RGBA32),
                                         SDL_FreeSurface);
        SDL_SetWindowIcon(_window.get(), surface.get());
    }

    void setCursor(Cursor cursor) override
    {
        if (std::exchange(_cursor, cursor) == cursor)
            return;
        SDL_ShowCursor(cursor != Cursor::hidden);
        SDL_SetCursor(cursor == Cursor::hand && _hand ? _hand.get() : SDL_GetDefaultCursor());
    }

    void setTextEntry(bool wanted) override
    {
        // Compares with SDL's own state and not with a flag kept here, because SDL may turn text
        // input on by itself when video starts.
        if (wanted != static_cast<bool>(SDL_IsTextInputActive()))
            wanted ? SDL_StartTextInput() : SDL_StopTextInput();
    }

private:
    void handle(const SDL_Event& event, Window& window)
    {
        if (event.type == SDL_QUIT) {
            window.close();
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            window.loseContext();
        } else if (event.type == SDL_WINDOWEVENT) {
            handleWindowEvent(event.window.event, window);
        } else if (window.isStarted()) {
            // The mouse is measured in window units, which are fewer than the pixels on a dense
            // screen, so the input needs both sizes.
            PixelSize points;
            SDL_GetWindowSize(_window.get(), &points.width, &points.height);
            _input.handle(event, window, drawableSize().toSize(), points.toSize());
        }
    }

    static void handleWindowEvent(int kind, Window& window)
    {
        // Runs even while the window is stopped. A minimised window may come back maximised, so
        // both kinds end the minimised state.
        switch (kind) {
        case SDL_WINDOWEVENT_MINIMIZED:
            return window.setMinimized(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return window.setMinimized(false);
        case SDL_WINDOWEVENT_EXPOSED:
            return window.requestPaint();
        case SDL_WINDOWEVENT_LEAVE:
            return window.stage().mouseLeft();
        }
    }

    // The order matters: video starts before anything else here uses SDL and stops last, and the
    // context is deleted before its window.
    VideoSystem _video;
    Owned<SDL_Window> _window{nullptr, SDL_DestroyWindow};
    Owned<void> _context{nullptr, SDL_GL_DeleteContext};
    Owned<SDL_Cursor> _hand{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND), SDL_FreeCursor};
    Cursor _cursor = Cursor::arrow;
    SdlInput _input;
};

} // namespace

void showFailureBox(const std::string& title, const std::string& message)
{
    // SDL allows this without its video running, so it can still report that no window could be
    // opened.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

std::unique_ptr<WindowBackend> WindowBackend::desktop(const WindowOptions& options)
{
    return std::make_unique<DesktopBackend>(options);
}

} // namespace lunaveil
