/*
 * Runs a main stage and an overlay above it through the frames of one window. Each frame follows
 * the drawable's size, lets both stages lay themselves out, and paints only if _stale was set by
 * some change. The renderer is made when first needed and dropped when its context is lost, after
 * which the next render makes another. Callbacks given to prepare wait for a frame to start
 * fetching pictures and for the renderer to finish.
 */
#include "platform/display/Window.h"

#include "platform/base/Diagnostics.h"
#include "platform/display/host/StatsDisplay.h"
#include "platform/display/host/WindowBackend.h"
#include "platform/display/render/Painter.h"
#include "platform/display/render/Renderer.h"
#include "platform/display/render/Surface.h"
#include "platform/display/text/GlyphAtlas.h"

#include <thread>

namespace lunaveil {

namespace {

/// The longest that input or a socket waits to be looked at. Each frame begins with a look, and nothing could show
/// sooner; waking in between would only double what a still screen costs.
constexpr Micros POLL_INTERVAL = 20ms;
constexpr Micros POLL_INTERVAL_FOR_ANSWERS = 2ms;

thread_local Window* currentWindow = nullptr;

PixelSize atLeastFourToThree(PixelSize size)
{
    // A width of at least 2 keeps the upper limit at 1 or more, as std::clamp requires. 1000 by
    // 900 becomes 1000 by 750, while 1600 by 900 stays.
    const int width = std::max(size.width, 2);
    return {width, std::clamp(size.height, 1, width * 3 / 4)};
}

} // namespace

Window::Window(const WindowOptions& options)
    : _backend(options.offscreen ? WindowBackend::offscreen(options) : WindowBackend::desktop(options)),
      _drawList(std::make_unique<DrawList>()), _glyphs(GlyphAtlas::shared()), _drawable(_backend->drawableSize()),
      _size(atLeastFourToThree(_drawable)), _paintsEachFrame(!options.offscreen)
{
    _stage = make<Stage>(_size.width, _size.height);
    _overlay = make<Stage>(_size.width, _size.height);
    // An offscreen window gets its context at its first render instead, and polls for no input.
    if (!options.offscreen) {
        ensureContext();
        Loop::current().addPoller(_scope, [this] { return _backend->poll(*this); });
    }
    _clock.afterFrame(_scope, [this](Seconds) { onFrame(); });
    // Posted rather than sent, so that whoever makes the window can add a listener first.
    _scope.post([this] { dispatchEventWith(CONTEXT_CREATED); });
    // Windows on a thread form a stack through _previous, so they must be destroyed in reverse
    // order.
    _previous = std::exchange(currentWindow, this);
}

Window::~Window()
{
    // Comes first, as the callbacks held by the scope use this window and its stages.
    _scope.clear();
    _overlay->dispose();
    _stage->dispose();
    currentWindow = _previous;
}

Window* Window::current()
{
    return currentWindow;
}

void Window::start()
{
    _stale = true;
    _clock.start();
}

void Window::stop()
{
    _stage->cancelTouches();
    _clock.stop();
}

void Window::run()
{
    Loop& loop = Loop::current();
    while (!_closed) {
        const Activity activity = loop.turn();
        // The turn may have closed the window, and then there is no point in sleeping once more.
        if (activity != Activity::worked && !_closed)
            std::this_thread::sleep_for(
                loop.idleTime(activity == Activity::waiting ? POLL_INTERVAL_FOR_ANSWERS : POLL_INTERVAL));
    }
}

void Window::close()
{
    // The flag is set before the event goes out, so a listener that calls close again does not
    // send it twice.
    if (!std::exchange(_closed, true))
        dispatchEventWith(EXITING);
}

void Window::resize(PixelSize size)
{
    _backend->resize(size);
    followSize();
}

void Window::followSize()
{
    const PixelSize drawable = _backend->drawableSize();
    if (std::exchange(_drawable, drawable) == drawable)
        return;
    _stale = true;
    // The drawable can change while this size does not: from 1000 by 900 to 1000 by 800 both give
    // 1000 by 750, which needs a repaint but no event. Only the overlay is resized here, not the
    // main stage.
    if (std::exchange(_size, atLeastFourToThree(drawable)) != atLeastFourToThree(drawable)) {
        _overlay->setStageSize(_size.toSize());
        dispatchEventWith(Event::RESIZE);
    }
}

Rect Window::viewport() const
{
    return fitted(_stage->stageSize());
}

Rect Window::fitted(Size content) const
{
    const Size area = _drawable.toSize();
    // The smaller ratio keeps the whole content visible in its proportions. 800 by 600 in 1600 by
    // 900 has scale 1.5 and leaves 400 pixels of width, so the result is {200, 0, 1200, 900}.
    const float scale = std::min(area.width / content.width, area.height / content.height);
    // A stage's width is cut to whole units; it is stretched by that little rather than leave a seam.
    const auto margin = [scale](float spare) { return spare < 2 * scale ? 0 : std::round(spare / 2); };
    return Rect::of(area).inflated(-margin(area.width - content.width * scale),
                                   -margin(area.height - content.height * scale));
}

Point Window::toStage(Point pixel) const
{
    return Matrix::mapping(viewport(), Rect::of(_stage->stageSize())).apply(pixel);
}

float Window::dotsPerInch() const
{
    return _backend->dotsPerInch();
}

void Window::setMinimized(bool minimized)
{
    _stale = true;
    if (std::exchange(_minimized, minimized) != minimized)
        dispatchEventWith(minimized ? DEACTIVATE : ACTIVATE);
}

bool Window::fullscreen() const
{
    return _backend->fullscreen();
}

void Window::setFullscreen(bool fullscreen)
{
    _backend->setFullscreen(fullscreen);
}

void Window::setIcon(const Bitmap& icon)
{
    _backend->setIcon(icon);
}

std::string Window::clipboard() const
{
    return _backend->clipboard();
}

void Window::setClipboard(const std::string& text)
{
    _backend->setClipboard(text);
}

void Window::setAntiAliasing(int level)
{
    _feather = level > 0;
    _stale = true;
}

void Window::onFrame()
{
    using Cursor = WindowBackend::Cursor;
    // Comes before the layout, so that what listeners change on a resize is laid out in this same
    // frame.
    followSize();
    prepareFrame();
    startPreparing();
    _backend->setCursor(!_cursorVisible ? Cursor::hidden : _stage->wantsHandCursor() ? Cursor::hand : Cursor::arrow);
    _backend->setTextEntry(_stage->focus() != nullptr);
    if (_renderer && _renderer->hasGarbage()) {
        _backend->makeCurrent();
        _renderer->collectGarbage();
    }
    // The next frame is what frees the memory of a picture that has left the card.
    if (_renderer && _renderer->releaseUnseen())
        _stale = true;

    // _stale stays set while the window is minimized, so the change is painted once it is back.
    if (!_stale || _minimized || !_paintsEachFrame)
        return;
    try {
        // If this throws before render has reset _stale, the next frame tries again.
        paint();
    } catch (const DisplayError& error) {
        // After a graphics reset the system may need some frames before it gives out a context again.
        problems::report(error.what());
    }
}

void Window::prepareFrame()
{
    // Unlike ||, this operator always evaluates its right side, so both stages are laid out even
    // when the window is stale already.
    _stale |= _stage->prepareFrame();
    _stale |= _overlay->prepareFrame();
    _stale |= std::exchange(_canvasRevision, Surface::canvasRevision()) != Surface::canvasRevision();
}

void Window::paint()
{
    render();
    _backend->present();
    if (_renderer->isContextLost())
        loseContext();
}

Bitmap Window::capture()
{
    render();
    // The first pass may have asked for another frame; it gets one more and no further.
    if (_stale)
        render();
    return _renderer->readScreen(_drawable.width, _drawable.height);
}

void Window::prepare(Callback ready)
{
    // A window that paints only when it is asked to has no animation to keep going.
    if (!_renderer || !_paintsEachFrame)
        return ready();
    _toPrepare.push_back(std::move(ready));
}

void Window::startPreparing()
{
    if (_toPrepare.empty())
        return;
    for (Callback& ready : std::exchange(_toPrepare, {}))
        _whenFetched.push_back(std::move(ready));
    if (_renderer) {
        // A list of its own, which is never drawn: it only tells the renderer which pictures the
        // stages will need.
        DrawList list;
        list.reset(_drawable.width, _drawable.height);
        Painter painter(list, {.feather = _feather, .underCovers = true});
        paintStage(painter);
        _backend->makeCurrent();
        _renderer->prefetch(list);
    }
    // With nothing under way the renderer has no end to report, so the callbacks run now.
    if (!_renderer || !_renderer->isFetching())
        endPreparing();
}

void Window::endPreparing()
{
    // The list is emptied before the calls, so a callback that leads back here runs none of them
    // twice.
    for (const Callback& ready : std::exchange(_whenFetched, {}))
        ready();
}

void Window::loseContext()
{
    if (!_renderer)
        return;
    _renderer.reset();
    _backend->destroyContext();
    _contextLost = _stale = true;
    // What was on its way has gone with the context.
    _scope.post([this] {
        // By now a new renderer may be fetching, and its own report will end the wait instead.
        if (!_renderer || !_renderer->isFetching())
            endPreparing();
    });
}

size_t Window::unpackedBytes() const
{
    return _renderer ? _renderer->unpackedBytes() : 0;
}

void Window::ensureContext()
{
    if (_renderer)
        return;
    _backend->createContext();
    _renderer = std::make_unique<Renderer>([this] { _backend->makeCurrent(); }, [this] { endPreparing(); });
    // Sent here only after a loss; the constructor announces the first context.
    if (std::exchange(_contextLost, false))
        dispatchEventWith(CONTEXT_CREATED);
}

void Window::render()
{
    ensureContext();
    _backend->makeCurrent();
    _renderer->collectGarbage();
    prepareFrame();

    _drawList->reset(_drawable.width, _drawable.height);
    Painter painter(*_drawList, {.renderer = _renderer.get(), .feather = _feather});
    paintStage(painter);
    _renderer->drawToScreen(*_drawList, _stage->color());
    // Overwrites the flag only after painting, as the changes gathered by prepareFrame above are
    // now on screen.
    _stale = painter.wantsAnotherFrame();

    // Frames add up over the window's life, while batches and quads are those of this frame,
    // counted before dropBatches.
    _stats = {_stats.frames + 1, static_cast<int>(_drawList->batches().size())};
    for (const DrawList::Batch& batch : _drawList->batches())
        _stats.quads += static_cast<int>(batch.quads.size());
    _drawList->dropBatches();
}

void Window::paintStage(Painter& painter)
{
    // The overlay comes last and so lies on top. Each layer is fitted by its own size, so the
    // overlay can reach beyond the main stage's area.
    for (Stage* layer : {_stage.get(), _overlay.get()}) {
        const Rect area = fitted(layer->stageSize());
        painter.setView(Matrix::mapping(Rect::of(layer->stageSize()), area), area);
        painter.draw(*layer);
    }
}

void Window::showStats(float scale)
{
    Ref<DisplayObject> view = _statsView.lock();
    // Only a weak reference is kept, so a view that has been released or disposed is replaced, and
    // a living one is just scaled anew.
    if (!view || view->isDisposed())
        _statsView = view = make<StatsDisplay>(*this);
    _stage->addChild(view)->setScale(scale);
}

} // namespace lunaveil
