/*
 * Tests the text commands by which a window is driven: input, listing, screenshots and the
 * line-by-line service. The fixture is itself the program being driven, so the driver calls back
 * into it for the state and for network changes. Most tests hand single lines to execute and look
 * at the answer or at what the stage heard; the last feeds a whole script through serve.
 */
#include "driver/Driver.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/display/Image.h"
#include "platform/display/Pictures.h"
#include "platform/display/TextField.h"
#include "support/OffscreenTest.h"
#include "support/TempFolder.h"

#include <fcntl.h>

namespace lunaveil {
namespace {

class DriverTest : public OffscreenTest, public Driven {
protected:
    Value state() override { return Value::object({{"online", online}, {"ms", loop.now() / 1ms}}); }
    void setNetwork(bool reachable) override { online = reachable; }

    void run(std::initializer_list<std::string_view> lines)
    {
        // The comparison is with the whole answer, so commands that return more than ok cannot be
        // run through here.
        for (const std::string_view line : lines)
            EXPECT_EQ(driver.execute(line), Value::object({{"ok", true}})) << line;
    }

    TempFolder folder;
    Driver driver{window, *this};
    bool online = true;
};

TEST_F(DriverTest, InputReachesTheStageUnlessSuspended)
{
    std::vector<std::string> heard;
    const auto target = show<Quad>({10, 10}, 20, 20);
    stage.setFocus(target);
    target->on<TouchEvent>(scope, TouchEvent::TOUCH, [&](TouchEvent& event) {
        heard.push_back(
            fmt::format("{} at {}", static_cast<int>(event.touches()[0].phase), event.touches()[0].position.x));
    });
    target->on<TextEvent>(scope, TextEvent::TEXT_INPUT, [&](TextEvent& event) { heard.push_back(event.text); });
    target->on<KeyboardEvent>(scope, KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& event) {
        heard.push_back(fmt::format("{} {} {} {}", event.key, event.ctrl, event.shift, event.alt));
    });

    // The suspended tap is answered with ok yet leaves no trace. The quad ends at 30, but a touch
    // that began on it stays with it, so the move to 90 is heard. Extra spaces between words and a
    // trailing carriage return are ignored, while after type just one space is dropped.
    run({"suspend", "tap 15 15", "resume", "down 12.5 15", "move 90 15", "up  91 15 \r", "type  héllo you",
         "key ctrl+shift+v"});
    EXPECT_THAT(heard, testing::ElementsAre("1 at 12.5", "2 at 90", "4 at 91", " héllo you", "v true true false"));
}

TEST_F(DriverTest, ListsWhatIsVisibleInDrawingOrder)
{
    const auto panel = show<Sprite>({10, 20});
    panel->setScale(2);
    panel->setClipRect(Rect{0, 0, 50, 50});
    panel->addChild(make<Image>(Texture::fromColor(4, 5, 0, 1, "bars/coin")))->setName("Bar.coin");
    panel->addChild(make<TextField>(30, 20, "Hi"));
    panel->addChild(make<Quad>(1, 1))->setVisible(false);
    // Outside the clip of 50, so it is not listed. It still stretches the panel to 61, which is
    // cut to 50 and doubled to 100.
    panel->addChild(make<Quad>(1, 1))->setX(60);

    EXPECT_EQ(driver.execute("tree")["nodes"], json::parse(R"([
        {"class": "Sprite", "x": 10, "y": 20, "w": 100, "h": 40},
        {"class": "Image", "name": "Bar.coin", "texture": "bars/coin", "x": 10, "y": 20, "w": 8, "h": 10},
        {"class": "TextField", "text": "Hi", "x": 10, "y": 20, "w": 60, "h": 40}])"));
}

TEST_F(DriverTest, PaintsOnlyForAShot)
{
    show<Quad>({}, 200, 100, 0x336699);
    run({"resize 400 200", "wait 500"});
    EXPECT_EQ(window.stats().frames, 0u);

    const files::Path file = folder.path() / "a shot.png";
    run({"shot " + file.string()});
    // The stage is stretched with the window: unscaled, a quad of 200 by 100 would not reach the
    // last pixel of 400 by 200.
    EXPECT_THAT(pictures::decode(files::read(file)).colorAt(399, 199), IsColor(0x336699));
}

TEST_F(DriverTest, AnswersBadLinesWithAnError)
{
    // Here up fails as nothing is down, and quit with a word after it must not close the window.
    for (const char* line :
         {"", "dance", "wait", "wait -1", "wait nan", "wait 5s", "tap 1", "tap 1 2 3", "up 1 1", "key foo", "type",
          "resize 0 0", "resize 99999 100", "network maybe", "quit now", "shot /proc/no/x.png"}) {
        const Value answer = driver.execute(line);
        EXPECT_EQ(answer["ok"], Value(false)) << line;
        EXPECT_NE(answer["error"].text(), "") << line;
    }
    EXPECT_FALSE(window.isClosed());
}

TEST_F(DriverTest, ServesLinesUntilTheInputEnds)
{
    problems::report("a missing texture");
    // The last line has no line break and is answered all the same.
    files::write(folder.path() / "script", "network off\nwait 250\nstate");
    const int input = open((folder.path() / "script").c_str(), O_RDONLY);
    std::ostringstream output;
    driver.serve(input, output);
    close(input);

    EXPECT_EQ(output.str(), "{\"ok\":true}\n{\"ok\":true}\n"
                            "{\"ok\":true,\"online\":false,\"ms\":250,\"problems\":[\"a missing texture\"]}\n");
    EXPECT_TRUE(window.isClosed());
}

} // namespace
} // namespace lunaveil
