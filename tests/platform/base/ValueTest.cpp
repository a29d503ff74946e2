/*
 * Checks how the loosely typed Value converts, keeps its members in order and clones, and how a
 * struct with declared fields is filled from a Value and written back as JSON.
 */
#include "platform/base/Json.h"
#include "platform/base/Record.h"

#include <gtest/gtest.h>

namespace lunaveil {
namespace {

TEST(Value, ConvertsLoosely)
{
    struct Case {
        Value value;
        bool truthy;
        int32_t whole;
        std::string text;
    };
    // Fractions are cut off, so -2.9 gives -2, and whole numbers wrap at 32 bits: 4294967297 is
    // 2^32 + 1 and gives 1. Text that is a number only at its start, such as "12px", gives 0 yet
    // is truthy.
    for (const auto& [value, truthy, whole, text] : std::vector<Case>{
             {nullptr, false, 0, ""},
             {true, true, 1, "true"},
             {-2.9, true, -2, "-2.9"},
             {3.0, true, 3, "3"},
             {NAN, false, 0, "NaN"},
             {1e300, true, 0, "1e+300"},
             {4294967297, true, 1, "4294967297"},
             {" 12.5 ", true, 12, " 12.5 "},
             {"0xFF", true, 255, "0xFF"},
             {"12px", true, 0, "12px"},
             {Value::list(), true, 0, "[]"},
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(value.truthy(), truthy);
        EXPECT_EQ(value.toInt(), whole);
        EXPECT_EQ(value.toText(), text);
    }
}

TEST(Value, LargeObjectsKeepTheirOrderThroughErasing)
{
    Value object;
    for (int i = 0; i < 40; ++i)
        object.set(std::to_string(i), i);
    // The other 39 members must stay findable by key after the first one goes.
    object.erase("0");
    object.set("7", "seven");
    EXPECT_EQ(object.members().begin()->first, "1");
    EXPECT_EQ(object["39"], 39);
    EXPECT_EQ(object["7"], "seven");
    EXPECT_TRUE(object["0"]["deeper"][3].isNull());
}

TEST(Value, ACloneIsApartButKeepsWhatIsShared)
{
    Value shared = Value::list({1});
    // The inner list sits in the outer one twice, so the clone must hold one new list twice, which
    // the later push doesn't reach.
    const Value copy = Value::list({shared, shared}).clone();
    shared.push(2);
    EXPECT_EQ(copy, json::parse("[[1], [1]]"));
    EXPECT_EQ(copy[0].identity(), copy[1].identity());
}

struct Purse {
    int32_t coins = 5;
    std::optional<std::string> owner = "nobody";
    std::vector<double> rates;

    static constexpr auto fields()
    {
        return std::tuple{field("coins", &Purse::coins), field("owner", &Purse::owner), field("rates", &Purse::rates)};
    }
};

TEST(Record, TakesOnlyDeclaredKeysAndKeepsOtherDefaults)
{
    // Null clears owner instead of leaving "nobody", the text "1.5" becomes a number, and coins,
    // which isn't mentioned, stays 5.
    const auto purse = fromValue<Purse>(json::parse(R"({"owner": null, "rates": ["1.5", 2], "other": 1})"));
    EXPECT_EQ(json::stringify(toValue(purse)), R"({"coins":5,"owner":null,"rates":[1.5,2.0]})");
}

} // namespace
} // namespace lunaveil
