/*
 * Starts the headless game on scripted devices and checks what it asks of them: permission for
 * notifications, and the web and mail addresses to open. The init reply is edited before each
 * start, because the first-run flag and the address to write to come from the server.
 */
#include "multi/controller/CallsMap.h"
#include "multi/controller/SetupMap.h"
#include "multi/support/HeadlessGame.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

TEST(Notifications, PermissionIsAskedForWhileOpenAndOnceMoreOnAFirstRun)
{
    using enum Authorisation;
    // An undecided device is asked for both kinds of notification even when it is not a first run.
    // A denied one is asked again for push only, and just on a first run; otherwise it stays
    // unregistered even if permission is granted later.
    const struct {
        DeviceKind kind;
        Authorisation state;
        bool firstRun;
        int pushRequests;
        int localRequests;
        bool registers;
    } cases[] = {
        {DeviceKind::android, authorised, true, 0, 0, true},  {DeviceKind::ios, notDetermined, false, 1, 1, true},
        {DeviceKind::android, denied, true, 1, 0, true},      {DeviceKind::android, denied, false, 0, 0, false},
        {DeviceKind::desktop, authorised, true, 0, 0, false},
    };

    HeadlessGame game;
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        game.deviceKind = each.kind;
        game.prepareDevice = [&](ScriptedDevice& device) {
            device.pushNotifications().authorisation = device.localNotifications().authorisation = each.state;
        };
        game.editReplies("multi/initGame", [&](Value& reply) { reply.set("firstRun", each.firstRun); });
        game.start();

        PushNotifications& push = game.device().pushNotifications();
        EXPECT_EQ(push.authorisationRequests, each.pushRequests);
        EXPECT_EQ(game.device().localNotifications().authorisationRequests, each.localRequests);
        EXPECT_EQ(push.tags.has("maxLevel"), each.kind != DeviceKind::desktop);
        // Stands for permission being granted after the start, so registration is checked only
        // after this change.
        push.changeAuthorisation(authorised);
        EXPECT_EQ(push.isRegistered, each.registers);
    }
}

TEST(Addresses, OnlyWebAndMailAddressesOpenAndANameCannotAddAMailHeader)
{
    HeadlessGame game;
    game.deviceKind = DeviceKind::android;
    game.editReplies("multi/initGame",
                     [](Value& reply) { Value(reply["config"]).set("supportAddress", "help@cards.example.org"); });
    game.start();
    CallsMap& calls = Context::callsMap();
    // None of these may show up among the opened addresses; the last is a web address spoilt by a
    // line break.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "https://a.example/\nb"})
        calls.gotoURL(address);
    calls.gotoURL("https://a.example/?x=1", {{"y", "a b"}});
    // Put in unencoded, this name would end the subject at the & and add a cc header to the mail.
    calls.contactUs("A&cc=b", "7");

    EXPECT_THAT(game.device().openedAddresses(),
                testing::ElementsAre("https://a.example/?x=1&y=a%20b",
                                     "mailto:help@cards.example.org?subject=" +
                                         url::encode("Mobile App feedback from A&cc=b (7) [Android, Generic Tablet]")));
}

// The game ships no address of its own: a server whose host gives none, or none that is plain, has no one to write to.
TEST(Addresses, OnlyTheServerGivesTheAddressesToWriteToAndOfThePrivacyPage)
{
    // The second address would bring its own cc header through the query. A new game in each round
    // keeps the rounds apart.
    for (const char* support : {"", "help@cards.example.org?cc=all@cards.example.org"}) {
        HeadlessGame game;
        game.editReplies("multi/initGame", [&](Value& reply) {
            Value(reply["config"]).set("supportAddress", support).set("privacyAddress", "javascript:alert(1)");
        });
        game.start();
        Context::callsMap().contactUs("A", "7");
        EXPECT_THAT(game.device().openedAddresses(), testing::IsEmpty()) << support;
        EXPECT_EQ(SetupMap::SUPPORT_ADDRESS, "");
        EXPECT_EQ(SetupMap::PRIVACY_ADDRESS, "");
    }
}

} // namespace
} // namespace lunaveil
