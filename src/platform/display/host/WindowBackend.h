#pragma once

#include "platform/base/Loop.h"
#include "platform/display/Window.h"

namespace lunaveil {

/// What a window stands on: the desktop's window system, or nothing but a GL surface.
class WindowBackend {
public:
    enum class Cursor { arrow, hand, hidden };

    /// Both throw DisplayError.
    static std::unique_ptr<WindowBackend> desktop(const WindowOptions& options);
    static std::unique_ptr<WindowBackend> offscreen(const WindowOptions& options);

    virtual ~WindowBackend() = default;

    /// Makes an OpenGL ES 2 context the thread's current one. Throws DisplayError.
    virtual void createContext() = 0;
    virtual void destroyContext() = 0;
    virtual void makeCurrent() = 0;
    virtual void present() = 0;

    /// Tells the window what has happened since the last call.
    virtual Activity poll(Window&) { return Activity::idle; }
    virtual PixelSize drawableSize() const = 0;
    virtual void resize(PixelSize size) = 0;
    virtual float dotsPerInch() const { return USUAL_DPI; }
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    virtual std::string clipboard() const = 0;
    virtual void setClipboard(const std::string& text) = 0;
    virtual void setIcon(const Bitmap&) {}
    virtual void setCursor(Cursor) {}
    /// Whether something takes text, for which the system may bring up a keyboard or an input method.
    virtual void setTextEntry(bool) {}

protected:
    static constexpr float USUAL_DPI = 96;

    [[noreturn]] static void failForLackOfGl(std::string_view reason)
    {
        throw DisplayError("cannot get an OpenGL ES 2 context (" + std::string(reason) +
                           "); install libegl-mesa0, libgles2 and libgl1-mesa-dri");
    }
};

} // namespace lunaveil
