/*
 * Compares returned strings to check how a text is chosen by key and locale, and how placeholders
 * are filled. In the first test one manager changes locale step by step, so each expectation
 * depends on the calls above it.
 */
#include "core/managers/LangManager.h"

#include "platform/base/Json.h"
#include "support/CapturedConsole.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

TEST(LangManager, ShowsTheKeyWhereTheCurrentLocaleHasNoText)
{
    CapturedConsole console;
    LangManager lang;
    // The second "de" entry has no keys and must not wipe the texts of the first.
    lang.loadLangObjects(json::parse(R"([{"id":"en","keys":{"button_ok":"OK","button_no":"No %0"}},
                                         {"id":"de","keys":{"button_ok":"Gut","button_no":""}}, {"id":"de"}])"));
    EXPECT_EQ(lang.getLang("button_ok"), "button_ok");
    lang.setLocale("en");
    EXPECT_EQ(lang.getLang("button_no", 3), "No 3");
    lang.setLocale("de");
    EXPECT_EQ(lang.getLang("button_ok"), "Gut");
    EXPECT_EQ(lang.getLang("button_no"), "button_no");
    EXPECT_EQ(lang.getLang("News of the day: %0", 1), "News of the day: %0");
    // Only the empty German text is reported; the unknown sentence comes back unfilled without a
    // complaint.
    EXPECT_THAT(problems::all(), testing::ElementsAre("missing text: button_no (de)"));

    lang.loadLangJSON(R"({"button_ok":"Oui"})", "fr");
    EXPECT_EQ(lang.getLang("button_ok"), "Oui");
}

TEST(LangManager, FillsPatternsThenLineBreaksThenArgumentsFromTheHighestDown)
{
    LangManager lang;
    lang.addPattern("{me}", "%0%n");
    // The pattern gives "%0%n%1 %0 %2", then %n breaks the line, then %1 and %0 are filled. The
    // "%n" that came in as an argument therefore stays, as does %2, which has no argument.
    EXPECT_EQ(lang.setKeywords("{me}%1 %0 %2", 3, "%n"), "3\n%n 3 %2");
    EXPECT_EQ(lang.setKeywords("%1", "a", "<%0>"), "<a>");
    // With two arguments %1 is replaced inside "%10" and the 0 is left over.
    EXPECT_EQ(lang.setKeywords("%10", "a", "b"), "b0");
    EXPECT_EQ(lang.setKeywords("%10", Value::List{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}), "ten");
}

} // namespace
} // namespace lunaveil
