/*
 * Checks text helpers for display, for judging mail and web addresses, and for turning versions
 * into comparable numbers. Most cases are tables of input and expected result, with edge cases
 * beside the ordinary ones.
 */
#include "core/utils/StringUtil.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

TEST(StringUtil, FormatsAndEditsTexts)
{
    using S = StringUtil;
    // Numbers are cut, not rounded: 61.9 seconds show as 01:01 and 1999 as 1.9k. A unit starts
    // just above its threshold, so 1000 stays as it is. Negative times round the hours down: -5 is
    // -1 hour plus 59:55. Replacing doesn't search its own output again, and an empty search text
    // matches between characters, not bytes.
    const std::pair<std::string, std::string> cases[] = {
        {S::formatTime(61.9), "01:01"},
        {S::formatTime(1h), "1:00:00"},
        {S::formatTime(86401), "24:00:01"},
        {S::formatTime(-5), "-1:59:55"},
        {S::formatTime(5, "hh"), ""},
        {S::compressNumber(1000), "1000"},
        {S::compressNumber(1001), "1k"},
        {S::compressNumber(1999), "1.9k"},
        {S::compressNumber(1000000), "1000k"},
        {S::compressNumber(1000001), "1M"},
        {S::addDigitSeparators(1234567), "1,234,567"},
        {S::addDigitSeparators(123456, " "), "123 456"},
        {S::addLeadingZero(9) + S::addLeadingZero(10), "0910"},
        {S::trim(" \t\u00A0a b\r\n"), "\u00A0a b"},
        {S::trim(" \n"), ""},
        {S::replace("aaaaa", "aa", "a"), "aaa"},
        {S::replace("añb", "", "-"), "a-ñ-b"},
        {S::escapeHTMLText("<a&'\">"), "&lt;a&amp;&apos;&quot;&gt;"},
        {S::stripHtml("<b>x</b> <<i>y> <\n>"), "x y> <\n>"},
        {S::capitalize("élan vital") + S::capitalize(""), "Élan vital"},
        {S::getMajorVersion("v1.0.154"), "v1.0"},
        {S::getMajorVersion("v12") + S::getMajorVersion(""), "v1"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    // Ignoring case must work beyond ASCII too.
    EXPECT_TRUE(S::stringsAreEqual("Привет", "пРИВЕТ", false));
    EXPECT_THAT(S::getRandomString(200), testing::MatchesRegex("[a-zA-Z0-9]{200}"));
}

TEST(StringUtil, TellsAddressesThatAreSafeToOpen)
{
    for (const char* mail : {"help@cards.example.org", "ada.b+games@localhost", "x_y-z@a-b.c"})
        EXPECT_TRUE(StringUtil::isMailAddress(mail)) << mail;
    // The whole text must match, down to a trailing line break. In a mailto link a question mark
    // starts header fields such as cc, so an address may not contain one.
    for (const char* notMail : {"", "@host", "name@", "name", "a b@host", "a@host?cc=b", "a@host&x", "a@b@c", "a@.host",
                                "a@host.", "a@host\n", "\"a\"@host"})
        EXPECT_FALSE(StringUtil::isMailAddress(notMail)) << notMail;
    EXPECT_TRUE(StringUtil::isSecureWebAddress("https://cards.example.org/privacy.html?lang=en"));
    for (const char* notSecure :
         {"http://cards.example.org", "https://", "https://a b", "https://a\nb", "javascript:x"})
        EXPECT_FALSE(StringUtil::isSecureWebAddress(notSecure)) << notSecure;
}

TEST(StringUtil, RanksVersions)
{
    const std::pair<const char*, double> cases[] = {
        {"v1.0.154", 1000154}, {" ver2 ", 2000000}, {"1.2.3.4", 1002003}, {"1.1000", 2000000}, {"1. 2b.3", 1002003}};
    for (const auto& [version, number] : cases)
        EXPECT_EQ(StringUtil::getVersionNumber(version), number) << version;
    // An empty part is unreadable, unlike a missing one. NaN differs even from itself, so the
    // check needs isnan.
    for (const char* unreadable : {"", "1.x", "1."})
        EXPECT_TRUE(std::isnan(StringUtil::getVersionNumber(unreadable))) << unreadable;
}

} // namespace
} // namespace lunaveil
