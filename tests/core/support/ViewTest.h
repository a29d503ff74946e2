/*
 * Puts stage-based tests on a fixed footing: settings are swapped for known values, time moves
 * when a test advances the loop, and touches go straight to the stage. Callbacks from note and
 * listeners from noteEvents append to one shared log, so a test can compare the order of actions
 * and events. Settings come back as the overrides are destroyed, after the stage is disposed.
 */
#pragma once

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/ui/View.h"
#include "core/utils/AlignUtil.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Loop.h"
#include "platform/display/FrameClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

#include <gmock/gmock.h>

namespace lunaveil {

/// Gives a static setting another value for the length of a test.
template <class T>
class Override {
public:
    // T is deduced from the setting alone, so a value of another type, such as 1s for a duration,
    // converts to it.
    Override(T& setting, std::type_identity_t<T> value) : _setting(setting), _before(std::exchange(setting, value)) {}
    ~Override() { _setting = _before; }

private:
    T& _setting;
    T _before;
};

/// A stage of 1000 by 768 on a virtual clock, with a finger and a log of what happened.
class ViewTest : public testing::Test {
protected:
    ViewTest() { problems::clear(); }
    // Runs before the members are destroyed, so the stage is disposed while the log, scope and
    // overridden settings still exist.
    ~ViewTest() override { stage->dispose(); }

    static Ref<Quad> box(float width, float height, Point position = {})
    {
        auto quad = make<Quad>(width, height);
        quad->setPosition(position);
        return quad;
    }

    void press(Point at, int finger = 1) { stage->touch(finger, TouchPhase::began, at); }
    void move(Point to, int finger = 1) { stage->touch(finger, TouchPhase::moved, to); }
    void lift(Point at, int finger = 1) { stage->touch(finger, TouchPhase::ended, at); }
    void hover(Point at) { stage->touch(Touch::MOUSE, TouchPhase::hover, at); }
    void tap(Point at)
    {
        press(at);
        lift(at);
    }
    void tap(const DisplayObject& object) { tap(object.boundsIn(nullptr).center()); }

    Callback note(std::string_view entry)
    {
        // Copies the text, because the callback can run after the viewed characters are gone.
        return [this, entry = std::string(entry)] { log.push_back(entry); };
    }
    void noteEvents(EventDispatcher& dispatcher, std::initializer_list<std::string_view> types)
    {
        for (const auto type : types)
            dispatcher.on(scope, type, note(type));
    }
    // Leaves the log empty, so the next expectation sees new entries only.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    Loop loop{Loop::Clock::virtual_, 1};
    FrameClock clock{100};
    AssetsManager assets;
    Override<AssetsManager*> assetsSetting{View::ASSETS_MANAGER, &assets};
    Override<Value> layoutSetting{LayoutManager::LAYOUT_DATA, Value::object()};
    Override<int> widthSetting{AlignUtil::STAGE_WIDTH, 1000};
    Override<int> heightSetting{AlignUtil::STAGE_HEIGHT, 768};
    Override<bool> roundSetting{AlignUtil::ROUND_COORDINATES, true};
    std::vector<std::string> log;
    Ref<Stage> stage = make<Stage>(1000, 768);
    Scope scope;
};

using testing::ElementsAre;
using testing::IsEmpty;

} // namespace lunaveil
