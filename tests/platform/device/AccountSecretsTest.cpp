/*
 * Checks the store that holds one secret per account id: what it writes to disk, what it accepts
 * and what it tells the console. The tests use real files in a temporary folder and open the same
 * path again to stand for a second run. Console output is captured, so that a test can show a
 * secret never turns up in it.
 */
#include "platform/device/AccountSecrets.h"

#include "platform/base/Json.h"
#include "support/CapturedConsole.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string GUEST_SECRET(64, 'a');
const std::string MEMBER_SECRET = std::string(63, '0') + "f";

TEST(AccountSecrets, AreKeptForTheirOwnerAloneAndOutliveTheRun)
{
    TempFolder folder;
    const files::Path file = folder / "secrets.json";
    {
        AccountSecrets secrets(file);
        EXPECT_TRUE(secrets.keep("GUEST1", GUEST_SECRET));
        EXPECT_TRUE(secrets.keep("USER1", MEMBER_SECRET));
        secrets.forget("GUEST1");
        secrets.forget("nobody");
    }
    // The octal mask 077 covers the rights of the group and of others, none of which may be set.
    EXPECT_EQ(static_cast<int>(std::filesystem::status(file).permissions()) & 077, 0);
    // One entry means that writing leaves no helper file behind.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.path())), 1);

    AccountSecrets again(file);
    EXPECT_THAT(again.ids(), ElementsAre("USER1"));
    EXPECT_EQ(again.of("USER1"), MEMBER_SECRET);
    EXPECT_EQ(again.of("GUEST1"), std::nullopt);
}

TEST(AccountSecrets, ADamagedFileIsSetAsideWithoutBeingQuoted)
{
    TempFolder folder;
    const files::Path file = folder / "secrets.json";
    // The text breaks off before the closing quote and brace, so it is no valid JSON and the file
    // as a whole is set aside.
    files::write(file, "{\"USER1\": \"" + MEMBER_SECRET);
    CapturedConsole console;
    AccountSecrets secrets(file);
    EXPECT_THAT(secrets.ids(), testing::IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(files::Path(file) += ".damaged"));

    // This file is valid JSON with two bad entries. They are dropped one by one, and USER1 stays.
    files::write(file, json::stringify(Value::object({{"USER1", MEMBER_SECRET}, {"USER2", "short"}, {"USER3", 7}})));
    EXPECT_THAT(AccountSecrets(file).ids(), ElementsAre("USER1"));
    const auto all = [&] {
        std::string text;
        for (const std::string& line : console.lines)
            text += line + "\n";
        return text;
    }();
    EXPECT_THAT(all, Not(HasSubstr(MEMBER_SECRET)));
    EXPECT_THAT(all, HasSubstr("USER2"));
}

TEST(AccountSecrets, OnlyAServersOwnFormCountsAsASecret)
{
    EXPECT_TRUE(AccountSecrets::isSecret(GUEST_SECRET));
    // These are in turn empty, one character short, one too long, in upper case, and beyond the
    // hexadecimal digits.
    for (const std::string& text :
         {std::string(), std::string(63, 'a'), std::string(65, 'a'), std::string(64, 'A'), std::string(64, 'g')})
        EXPECT_FALSE(AccountSecrets::isSecret(text)) << text;
}

TEST(AccountSecrets, AReplyGivesOnlyASecretOfTheServersForm)
{
    AccountSecrets secrets;
    CapturedConsole console;
    // The result tells whether the reply has a "secret" member at all, not whether it was kept.
    // The unusable ones below therefore return true as well, even the null.
    EXPECT_FALSE(secrets.keepOffered("USER1", Value::object({{"userId", "USER1"}}), "sign-in reply"));
    EXPECT_TRUE(secrets.keepOffered("USER1", Value::object({{"secret", MEMBER_SECRET}}), "sign-in reply"));
    EXPECT_THAT(console.lines, testing::IsEmpty());

    // One that can't be used leaves the one held before.
    for (const Value& unusable :
         {Value(), Value(7), Value("short"), Value(Value::object({{"secret", GUEST_SECRET}}))}) {
        EXPECT_TRUE(secrets.keepOffered("USER1", Value::object({{"secret", unusable}}), "init reply"));
        EXPECT_EQ(secrets.of("USER1"), MEMBER_SECRET);
    }
    // One line for each of the four unusable values. The good reply added none.
    EXPECT_EQ(console.lines.size(), 4u);
    EXPECT_THAT(console.lines.back(), AllOf(HasSubstr("init reply"), HasSubstr("secret")));
}

} // namespace
} // namespace lunaveil
