/*
 * Checks helpers that copy keys into records and plain values, search and combine lists, and round
 * or convert numbers. Several results depend on loose or strict equality and on what counts as
 * unset, so the inputs mix numbers, texts, null and booleans that look alike.
 */
#include "core/utils/ArrayUtil.h"
#include "core/utils/MathUtil.h"
#include "core/utils/ObjectUtil.h"
#include "platform/base/Json.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;

struct Account {
    std::string userId;
    int32_t coins = 0;
    // Not zero, so that a fill without overriding finds a value here that it must keep.
    int32_t xpLevel = 5;
    bool muted = false;

    // Ties each key to its member; a key that isn't listed, such as foo below, is dropped.
    static constexpr auto fields()
    {
        return std::tuple{field("userId", &Account::userId), field("coins", &Account::coins),
                          field("xpLevel", &Account::xpLevel), field("muted", &Account::muted)};
    }
};

Value::List listOf(std::string_view text)
{
    return json::parse(text).items();
}

TEST(ObjectUtil, ARecordTakesTheKeysItDeclaresInItsOwnTypes)
{
    // Each value has the wrong type on purpose: 7 becomes a text, "12" a number, 2.9 is cut to 2,
    // and "false" becomes true because it is a text that isn't empty.
    const Value source = json::parse(R"({"userId":7,"coins":"12","xpLevel":2.9,"muted":"false","foo":1})");
    Account overridden, filled;
    ObjectUtil::fromObject(overridden, source);
    // Without overriding, just the members that are empty, zero or false are filled, so xpLevel
    // stays 5.
    ObjectUtil::fromObject(filled, source, true, false);

    EXPECT_EQ(ObjectUtil::toObject(overridden), json::parse(R"({"userId":"7","coins":12,"xpLevel":2,"muted":true})"));
    EXPECT_EQ(ObjectUtil::toObject(filled), json::parse(R"({"userId":"7","coins":12,"xpLevel":5,"muted":true})"));
}

TEST(ObjectUtil, APlainTargetObeysBothSwitches)
{
    const std::tuple<bool, bool, const char*> cases[] = {
        {true, true, R"({"a":1,"b":2})"},
        {true, false, R"({"a":5,"b":2})"},
        {false, true, R"({"a":1,"b":2,"c":3})"},
        {false, false, R"({"a":5,"b":2,"c":3})"},
    };
    for (const auto& [typed, overriding, expected] : cases) {
        // Typed copying leaves out c, which the target lacks. Without overriding a stays 5, but b
        // is 0, counts as unset and becomes 2.
        Value target = json::parse(R"({"a":5,"b":0})");
        ObjectUtil::fromObject(target, json::parse(R"({"a":1,"b":2,"c":3})"), typed, overriding);
        EXPECT_EQ(target, json::parse(expected));
    }
    EXPECT_TRUE(ObjectUtil::cloneObject(Value(0)).isNull());
}

TEST(ArrayUtil, TheShuffleDrawsEachPartnerFromTheWholeList)
{
    // A fixed seed makes the counts repeatable. An even shuffle would give about 4500 for each
    // order and fail both checks below.
    Random random(1);
    std::map<std::vector<int>, int> counts;
    for (int round = 0; round < 27'000; ++round)
        ++counts[ArrayUtil::shuffle(std::vector{1, 2, 3}, random)];

    // Of the 27 equally likely ways to draw, four leave the order as it is and five swap the last two.
    EXPECT_NEAR((counts[{1, 2, 3}]), 4000, 200);
    // The extra parentheses keep the macro from splitting its argument at the commas in the
    // braces.
    EXPECT_NEAR((counts[{1, 3, 2}]), 5000, 200);
    EXPECT_EQ(counts.size(), 6u);
}

TEST(ArrayUtil, DrawingCanEmptyAList)
{
    Random random(1);
    std::vector list{7};
    EXPECT_EQ(ArrayUtil::getRandomElement(list, true, random), 7);
    EXPECT_EQ(ArrayUtil::getRandomElement(list, true, random), std::nullopt);
}

TEST(ArrayUtil, StrictAndLooseEqualityDiffer)
{
    // The union compares loosely: "1" equals 1, and both false and "" equal 0, but null equals
    // just null. The first of the equals stays.
    EXPECT_EQ(ArrayUtil::union_(listOf(R"([1,"1",0,null])"), listOf(R"([false,"",2,"a",null])")),
              listOf(R"([1,0,null,2,"a"])"));
    // Here the comparison is strict: the text stays beside the number, 1.0 is the same number as
    // 1, and two separate objects both stay.
    EXPECT_EQ(ArrayUtil::createUniqueCopy(listOf(R"([1,"1",1.0,{},{}])")), listOf(R"([1,"1",{},{}])"));
    EXPECT_THAT(ArrayUtil::intersect<int>({3, 1, 3, 2}, {2, 3}), ElementsAre(3, 3, 2));

    Value::List list = listOf(R"([1,"1",true,2])");
    // The value passed is itself an element of the list, so it must keep its meaning while that
    // element is removed.
    ArrayUtil::removeValueFromArray(list, list[0]);
    EXPECT_EQ(list, listOf("[2]"));
}

TEST(ArrayUtil, SearchesSkipWhatIsNoNumberAndPreferTheFirst)
{
    const Value::List rows = listOf(R"([{"id":0},{"id":1,"n":-3},{"id":2,"n":-1},{"id":3,"n":-1}])");
    // The row without n is skipped, not read as 0, which would beat -1. Of the two rows with -1
    // the first wins.
    EXPECT_EQ(ArrayUtil::getMaxElement(rows, "n").value()["id"], Value(2));
    EXPECT_EQ(ArrayUtil::getMinElement(rows, "n").value()["id"], Value(1));
    EXPECT_EQ(ArrayUtil::getMaxElement(listOf(R"(["x"])")), std::nullopt);
    EXPECT_EQ(ArrayUtil::getMinElement(std::vector<Account>{{"a", 4}, {"b", 3}}, &Account::coins)->userId, "b");
    // The text adds nothing but still counts: (2 + 4) / 3 = 2.
    EXPECT_EQ(ArrayUtil::getAvgValue(listOf(R"([2,"x",4])")), 2);
}

TEST(MathUtil, RoundsAndWraps)
{
    EXPECT_EQ(MathUtil::roundNumber(1.999, 1), 1.9);
    // Halves go upward, unlike std::round, which would give -3.
    EXPECT_EQ(MathUtil::roundNumber(-2.5, 0, MathUtil::ROUND_ROUND), -2);
    EXPECT_EQ(MathUtil::roundNumber(1.999, 1, "other"), 1.999);
    // Whole turns are taken off until the angle lies within half a turn: 550 - 720 = -170.
    EXPECT_EQ(MathUtil::unwrapDegrees(550), -170);
    EXPECT_EQ(MathUtil::unwrapDegrees(-190), 170);
    EXPECT_DOUBLE_EQ(MathUtil::toPolar({-1, -1}).q, 45);
    EXPECT_EQ(MathUtil::toPolar({0, 0}).q, 0);
    // The bytes come out in reverse order unless the flag is set, and each keeps its leading zero.
    EXPECT_EQ(MathUtil::toHex(0x0A0B0CFF), "ff0c0b0a");
    EXPECT_EQ(MathUtil::toHex(0x0A0B0CFF, true), "0a0b0cff");
}

TEST(MathUtil, RandomWholeNumbersIncludeBothEnds)
{
    Loop loop(Loop::Clock::virtual_, 1);
    std::set<int> seen;
    for (int round = 0; round < 200; ++round)
        seen.insert(MathUtil::randomInt(-2, 1));
    EXPECT_THAT(seen, ElementsAre(-2, -1, 0, 1));
}

} // namespace
} // namespace lunaveil
