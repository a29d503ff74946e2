/*
 * Compares the display tree with the reference scene on the same picture, and measures what a
 * window costs while nothing in it changes. The replaced operator new counts allocations, and
 * measureTree reads the counter right before and after each tree frame. Frames of the two scenes
 * alternate within one loop, whose first 20 rounds are run but left out.
 */
#include "Bench.h"
#include "ReferenceScene.h"
#include "platform/base/Loop.h"
#include "platform/display/Image.h"

#include <cstdlib>
#include <ctime>

namespace {

// One counter a thread, so allocations on other threads neither show in the figure nor race with
// it.
thread_local size_t allocations = 0;

} // namespace

// Replaces the allocation function of the whole program, array new included, as that calls this
// one by default. Memory comes from malloc, so both forms of delete below have to hand it to free.
[[gnu::noinline]] void* operator new(size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}

namespace lunaveil::bench {
namespace {

constexpr int WARM_UP_FRAMES = 20;
constexpr int FRAMES = 200;

/// The reference scene as display objects; gives the cards' parent.
Ref<Sprite> buildScene(Stage& stage)
{
    stage.addChild(make<Image>(Texture::fromBitmap(ReferenceScene::backdrop())));
    const Ref<Sprite> cards = stage.addChild(make<Sprite>());
    const Ref<Texture> card = Texture::fromBitmap(ReferenceScene::card());
    for (int i = 0; i < ReferenceScene::CARDS; ++i)
        cards->addChild(make<Image>(card));
    return cards;
}

void measureTree()
{
    const Loop loop;
    ReferenceScene reference;
    Window window({.size = ReferenceScene::SCREEN, .offscreen = true});
    window.setAntiAliasing(2);
    const Ref<Sprite> cards = buildScene(window.stage());

    std::vector<double> referenceTimes, treeTimes;
    size_t allocated = 0;
    for (int frame = 0; frame < WARM_UP_FRAMES + FRAMES; ++frame) {
        const double referenceTime = reference.frameMilliseconds();
        // Read after the reference frame, whose vector of corners would otherwise be counted.
        const size_t before = allocations;
        const double treeTime = millisecondsOf([&] {
            for (int i = 0; i < cards->numChildren(); ++i)
                cards->children()[i]->setPosition(ReferenceScene::cardPosition(i, frame));
            window.paint();
        });
        if (frame >= WARM_UP_FRAMES) {
            allocated += allocations - before;
            referenceTimes.push_back(referenceTime);
            treeTimes.push_back(treeTime);
        }
    }

    report("frames.reference_ms", percentile(referenceTimes, 0.5), "ms");
    report("frames.tree_ms", percentile(treeTimes, 0.5), "ms");
    report("frames.tree_ratio", percentile(treeTimes, 0.5) / percentile(referenceTimes, 0.5), "x");
    report("frames.tree_draw_calls", window.stats().drawCalls, "calls");
    // Warm-up frames are in neither number: 400 allocations in the 200 counted frames give 2.
    report("frames.tree_allocations", static_cast<double>(allocated) / FRAMES, "per frame");
}

/// The player's kind of window, so that the polling of SDL is paid for too.
void measureStillScreen()
{
    constexpr Seconds SPAN = 2s;
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    const Loop loop;
    Window window({.size = ReferenceScene::SCREEN});
    buildScene(window.stage());
    Loop::current().advance(200ms);

    Scope scope;
    // Ends the run() below, which would otherwise go on.
    scope.after(SPAN, [&] { window.close(); });
    const uint64_t framesBefore = window.stats().frames;
    const std::clock_t before = std::clock();
    window.run();
    // clock() counts the processor time of the whole process: 0.04 s of it in 2 s gives 2 percent.
    report("frames.still_cpu", 100.0 * (std::clock() - before) / CLOCKS_PER_SEC / SPAN.count(), "% of a core");
    report("frames.still_painted", window.stats().frames - framesBefore, "frames");
}

const Measurement TREE("frames", measureTree);
const Measurement STILL_SCREEN("frames", measureStillScreen);

} // namespace
} // namespace lunaveil::bench
