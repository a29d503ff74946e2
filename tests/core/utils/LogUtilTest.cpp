/*
 * Checks how values become a console line and which records are posted to a server. The logger's
 * settings are static and outlive a test, while the console and HTTP fakes catch the output
 * without being passed in.
 */
#include "core/utils/LogUtil.h"

#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "platform/device/ScriptedDevice.h"
#include "support/CapturedConsole.h"
#include "support/FakeHttpClient.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

TEST(LogUtil, JoinsValuesIntoOneLine)
{
    CapturedConsole console;
    LogUtil::log("a", 1, true);
    EXPECT_THAT(console.lines, testing::ElementsAre("a,1,true"));
}

TEST(LogUtil, SendsRecordsThatHaveAnEndpointAndPassTheFilter)
{
    Loop loop(Loop::Clock::virtual_, 1);
    ScriptedDevice device;
    FakeHttpClient http;
    const Value mergeError = Value::object({{"type", "Merge Error"}});

    LogUtil::reset();
    // No endpoint is set yet, so this record is dropped and not kept for later.
    LogUtil::logRemotely(mergeError);
    LogUtil::REMOTE_LOGGING_ENDPOINT = "https://host/log";
    LogUtil::REMOTE_ERRORS_FILTER = {"stack"};
    LogUtil::setUserId("u1");
    LogUtil::setVer("v1.2.3");
    // This record carries the filtered key, with an empty text, and is held back; the next has no
    // such key and goes out.
    LogUtil::logRemotely(Value::object({{"type", "Uncaught Error"}, {"stack", ""}}));
    LogUtil::logRemotely(mergeError);
    // Resetting comes before the assertions, because a failed ASSERT_EQ leaves the test at once
    // and would pass the settings on.
    LogUtil::reset();

    ASSERT_EQ(http.count(), 1u);
    EXPECT_EQ(json::parse(http[0].formField("log")), mergeError);
    EXPECT_EQ(http[0].formField("userId"), "u1");
    EXPECT_EQ(http[0].formField("firstRun"), "false");
    EXPECT_EQ(http[0].formField("ver"), "v1.2.3");
    EXPECT_EQ(json::parse(http[0].formField("platformInfo"))["platform"].text(), http[0].formField("platform"));
}

} // namespace
} // namespace lunaveil
