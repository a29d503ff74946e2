#include "platform/display/host/WindowBackend.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace lunaveil {

namespace {

/// Opened once and never closed: loading the driver is slow, and its display is shared by the whole process.
EGLDisplay sharedDisplay()
{
    static const EGLDisplay display = [] {
        const EGLDisplay opened = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        return eglInitialize(opened, nullptr, nullptr) ? opened : EGL_NO_DISPLAY;
    }();
    return display;
}

/// Eight bits a channel, like a desktop. EGL lists deeper formats first, which are much slower in software.
EGLConfig findConfig()
{
    constexpr EGLint WANTED[]{EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    std::array<EGLConfig, 256> configs;
    EGLint count = 0;
    eglChooseConfig(sharedDisplay(), WANTED, configs.data(), configs.size(), &count);
    for (const EGLConfig config : std::span(configs).first(count))
        if (EGLint bits = 0; eglGetConfigAttrib(sharedDisplay(), config, EGL_RED_SIZE, &bits) && bits == 8)
            return config;
    return nullptr;
}

/// An EGL pixel buffer. Unlike SDL's offscreen window it can be resized, and costs nothing until it is painted.
class OffscreenBackend : public WindowBackend {
public:
    explicit OffscreenBackend(const WindowOptions& options) : _size(options.size), _fullscreen(options.fullscreen) {}
    ~OffscreenBackend() override { destroyContext(); }

    void createContext() override
    {
        constexpr EGLint VERSION[]{EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        _config = findConfig();
        if (!_config)
            failForLackOfGl("no offscreen EGL display");
        _context = eglCreateContext(sharedDisplay(), _config, EGL_NO_CONTEXT, VERSION);
        replaceSurface();
    }

    /// Also after a failed `createContext`, which may leave a surface without a context.
    void destroyContext() override
    {
        if (eglGetCurrentContext() == _context)
            eglMakeCurrent(sharedDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_surface != EGL_NO_SURFACE)
            eglDestroySurface(sharedDisplay(), std::exchange(_surface, EGL_NO_SURFACE));
        if (_context != EGL_NO_CONTEXT)
            eglDestroyContext(sharedDisplay(), std::exchange(_context, EGL_NO_CONTEXT));
    }

    void makeCurrent() override
    {
        if (eglGetCurrentContext() != _context)
            eglMakeCurrent(sharedDisplay(), _surface, _surface, _context);
    }

    void present() override { glFinish(); }
    PixelSize drawableSize() const override { return _size; }

    void resize(PixelSize size) override
    {
        if (std::exchange(_size, size) != size && _context != EGL_NO_CONTEXT)
            replaceSurface();
    }

    bool fullscreen() const override { return _fullscreen; }
    void setFullscreen(bool fullscreen) override { _fullscreen = fullscreen; }
    std::string clipboard() const override { return _clipboard; }
    void setClipboard(const std::string& text) override { _clipboard = text; }

private:
    void replaceSurface()
    {
        const EGLint size[]{EGL_WIDTH, _size.width, EGL_HEIGHT, _size.height, EGL_NONE};
        if (const EGLSurface old = std::exchange(_surface, eglCreatePbufferSurface(sharedDisplay(), _config, size)))
            eglDestroySurface(sharedDisplay(), old);
        if (!_context || !_surface || !eglMakeCurrent(sharedDisplay(), _surface, _surface, _context)) {
            destroyContext();
            failForLackOfGl("no offscreen EGL surface");
        }
    }

    PixelSize _size;
    bool _fullscreen;
    std::string _clipboard;
    EGLConfig _config = nullptr;
    EGLContext _context = EGL_NO_CONTEXT;
    EGLSurface _surface = EGL_NO_SURFACE;
};

} // namespace

std::unique_ptr<WindowBackend> WindowBackend::offscreen(const WindowOptions& options)
{
    return std::make_unique<OffscreenBackend>(options);
}

} // namespace lunaveil
