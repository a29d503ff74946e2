#pragma once

#include "platform/display/DisplayError.h"
#include "platform/display/FrameClock.h"
#include "platform/display/Stage.h"

namespace lunaveil {

class DrawList;
class GlyphAtlas;
class Painter;
class Renderer;
class WindowBackend;

struct PixelSize {
    int width = 0;
    int height = 0;

    Size toSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }

    friend bool operator==(PixelSize, PixelSize) = default;
};

/// A desktop window shrinks no further, so that the stage's texts stay legible.
constexpr PixelSize SMALLEST_WINDOW{480, 360};

/// Shows a failure in a box of the desktop's own, for a player who started the game from a menu and so sees no
/// standard error. Does nothing where there is no desktop to show it on.
void showFailureBox(const std::string& title, const std::string& message);

struct WindowOptions {
    std::string title;
    PixelSize size{1280, 720};
    bool fullscreen = false;
    /// Shows nothing, paints only when asked to, and needs no GL context until then.
    bool offscreen = false;
};

struct FrameStats {
    /// All painted so far.
    uint64_t frames = 0;
    /// Of the latest one.
    int drawCalls = 0;
    int quads = 0;
};

/// The native stage: the window with its frame clock and its stage, which it feeds with input and paints
/// whenever a frame changed something. Constructing one, after the loop, makes it the thread's current one.
/// It sends "resize" when its drawable area changes; whoever listens sets the stage's size.
class Window : public EventDispatcher {
public:
    /// Minimised and restored; the keyboard focus plays no part.
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view ACTIVATE = "activate";
    /// Sent once, when the window closes.
    static constexpr std::string_view EXITING = "exiting";
    /// Sent on the loop's first turn, and for each GL context that replaces a lost one.
    static constexpr std::string_view CONTEXT_CREATED = "contextCreated";

    /// Throws DisplayError.
    explicit Window(const WindowOptions& options);
    ~Window() override;

    /// Null on a thread without one.
    static Window* current();

    Stage& stage() { return *_stage; }
    /// Drawn over the stage, measured in pixels, and deaf to input: the place for a splash picture.
    Sprite& overlay() { return *_overlay; }
    FrameClock& clock() { return _clock; }

    /// Starts and stops frames and input together. A new window is started.
    void start();
    void stop();
    bool isStarted() const { return _clock.isRunning(); }

    /// Turns the loop, sleeping in between, until the window closes.
    void run();
    void close();
    bool isClosed() const { return _closed; }

    /// Of the drawable area. It is never narrower than 4:3: a taller window gets black bars.
    PixelSize size() const { return _size; }
    void resize(PixelSize size);
    /// The stage is fitted into the drawable area, whole and centred; this is where it then lies, in pixels.
    Rect viewport() const;
    Point toStage(Point pixel) const;
    float dotsPerInch() const;
    bool isMinimized() const { return _minimized; }
    /// Takes note of what the system, or a driver in its place, has done.
    void setMinimized(bool minimized);
    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    void setIcon(const Bitmap& icon);
    std::string clipboard() const;
    void setClipboard(const std::string& text);
    void setCursorVisible(bool visible) { _cursorVisible = visible; }
    /// Above 0, the edges of turned quads and opaque pictures are feathered.
    void setAntiAliasing(int level);

    /// Whether changed frames are painted by themselves, which is so unless the window is offscreen.
    void setPaintsEachFrame(bool paints) { _paintsEachFrame = paints; }
    /// Lets what has changed lay itself out, as the end of each frame does.
    void prepareFrame();
    /// Has the next frame painted even if nothing changes.
    void requestPaint() { _stale = true; }
    /// Paints now, changed or not, and waits until the frame is done. Throws DisplayError.
    void paint();
    /// Paints and reads the picture back. Throws DisplayError.
    Bitmap capture();
    /// Sends the pictures that the stage shows, also under an opaque cover, to the graphics card: unpacks them on
    /// other threads and uploads them between frames. Then calls `ready`, at the end of the next frame at the soonest,
    /// or at once without a GL context or painting of each frame. Keep them covered meanwhile, since a frame that shows
    /// them waits for them.
    void prepare(Callback ready);
    /// Gives up the GL context, as a graphics reset does; the next frame rebuilds everything.
    void loseContext();
    /// Of the packed pictures on the graphics card, as unpacked. Those that showed lately stay there, up to a budget,
    /// for a while after the screen has stopped showing them.
    size_t unpackedBytes() const;

    const FrameStats& stats() const { return _stats; }
    /// Shows frame rate, memory and draw calls at the top centre of the stage.
    void showStats(float scale = 1);

private:
    void onFrame();
    void followSize();
    void ensureContext();
    void startPreparing();
    void endPreparing();
    void paintStage(Painter& painter);
    void render();
    Rect fitted(Size content) const;

    Window* _previous = nullptr;
    FrameClock _clock;
    Ref<Stage> _stage;
    Ref<Stage> _overlay;
    std::unique_ptr<WindowBackend> _backend;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<DrawList> _drawList;
    /// Held so that glyphs outlast the texts of one screen.
    Ref<GlyphAtlas> _glyphs;
    WeakRef<DisplayObject> _statsView;
    std::vector<Callback> _toPrepare;
    std::vector<Callback> _whenFetched;
    PixelSize _drawable;
    PixelSize _size;
    FrameStats _stats;
    uint64_t _canvasRevision = 0;
    bool _paintsEachFrame;
    bool _feather = false;
    bool _contextLost = false;
    bool _stale = true;
    bool _closed = false;
    bool _minimized = false;
    bool _cursorVisible = true;
    Scope _scope;
};

} // namespace lunaveil
