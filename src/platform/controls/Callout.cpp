/*
 * Lays a background behind some content and closes the bubble on the input that its look names.
 * Each callout copies the thread's default look when it is made, so a later default does not
 * change it.
 */
#include "platform/controls/Callout.h"

#include "platform/display/Stage.h"

namespace lunaveil {
namespace {

struct DefaultLook : Registration {
    Callout::Look look;

    // Clears only this object: when a scope ends after another look has been set, the newer one
    // stays.
    void onCancel() override { look = {}; }
};

thread_local Ref<DefaultLook> defaultLook;

} // namespace

void Callout::setDefaultLook(Scope& scope, Look look)
{
    defaultLook = make<DefaultLook>();
    defaultLook->look = std::move(look);
    scope.adopt(defaultLook);
}

Callout::Callout(const Ref<DisplayObject>& content)
{
    const Look look = defaultLook ? defaultLook->look : Look{};
    const Rect box = content->bounds().inflated(look.padding, look.padding);
    addChild(make<NineSliceImage>(look.background))->setSize(box.width, box.height);
    // Moves the content so that the padded box starts at 0, 0. If its bounds start at x = -5 and
    // the padding is 10, the box starts at -15 and the content moves right by 15.
    addChild(content)->setPosition(content->position() - box.topLeft());
    // The listeners belong on the stage, which the callout can reach only once it has been added.
    on(scope(), Event::ADDED_TO_STAGE, [this, look] { closeOnInput(look); });
}

void Callout::closeOnInput(const Look& look)
{
    if (look.closeOnKeys)
        stage()->on(scope(), KeyboardEvent::KEY_DOWN, [this] { dispose(); });
    if (look.closeOnTouchOutside) {
        stage()->on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](const TouchEvent& event) {
            for (const Touch& touch : event.touches())
                if (touch.phase == TouchPhase::began && !touch.isTouching(*this))
                    return dispose();
        });
    }
}

} // namespace lunaveil
