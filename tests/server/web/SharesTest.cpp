#include "server/web/Shares.h"

#include <gtest/gtest.h>

#include <list>

namespace lunaveil {
namespace {

/// Places held by name: "a3" is the third that address "a" asked for.
struct Holders {
    struct Held : Shares::Holder {
        std::string name;
        Loss costs = Loss::some;
        std::string* evictions = nullptr;
        std::optional<Shares::Place> place;

        Loss loss() const override { return costs; }
        void evicted() override { *evictions += name + ' '; }
    };

    explicit Holders(Shares::Limits limits) : shares(limits) {}

    /// Whether it got a place.
    bool take(const std::string& address, Shares::Holder::Loss loss = Shares::Holder::Loss::some)
    {
        Held& held = all.emplace_back();
        held.name = address + std::to_string(++asked[address]);
        held.costs = loss;
        held.evictions = &evictions;
        held.place = shares.take(address, held);
        return held.place.has_value();
    }

    /// Gives up the place of the named holder.
    void release(const std::string& name)
    {
        std::erase_if(all, [&](const Held& held) { return held.name == name; });
    }

    Shares shares;
    std::map<std::string, int> asked;
    std::list<Held> all;
    std::string evictions;
};

TEST(SharesTest, KeepsEachAddressToItsShareAndGivesANewcomerThePlaceOfTheRichest)
{
    Holders holders({.perAddress = 3, .total = 4});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(holders.take("a", i == 1 ? Shares::Holder::Loss::little : Shares::Holder::Loss::some));
    EXPECT_FALSE(holders.take("a"));
    EXPECT_TRUE(holders.take("b"));
    EXPECT_EQ(holders.shares.held(), 4u);

    // "a" holds the most, and gives up its idle place first, then its oldest.
    EXPECT_TRUE(holders.shares.hasRoom("c"));
    EXPECT_TRUE(holders.take("c"));
    EXPECT_EQ(holders.evictions, "a2 ");
    EXPECT_TRUE(holders.take("d"));
    EXPECT_EQ(holders.evictions, "a2 a1 ");
    EXPECT_EQ(holders.shares.heldBy("a"), 1u);
    EXPECT_EQ(holders.shares.held(), 4u);

    // Now nobody holds two more than a newcomer, and equals don't take from each other.
    EXPECT_FALSE(holders.shares.hasRoom("e"));
    EXPECT_FALSE(holders.take("e"));
    EXPECT_FALSE(holders.take("c"));
    EXPECT_EQ(holders.evictions, "a2 a1 ");

    // An evicted place is given back only once, and a place given back makes room.
    holders.release("a1");
    EXPECT_EQ(holders.shares.held(), 4u);
    holders.release("b1");
    EXPECT_EQ(holders.shares.heldBy("b"), 0u);
    EXPECT_TRUE(holders.take("e"));
    EXPECT_EQ(holders.shares.held(), 4u);
    EXPECT_EQ(holders.evictions, "a2 a1 ");
}

TEST(SharesTest, TakesWhatCostsLeastFromTheAddressesThatHoldTheMostAndTheOldestOfThat)
{
    using Loss = Shares::Holder::Loss;
    Holders holders({.perAddress = 3, .total = 6});
    for (const Loss loss : {Loss::much, Loss::some, Loss::much})
        holders.take("a", loss);
    for (const Loss loss : {Loss::much, Loss::much, Loss::some})
        holders.take("b", loss);

    // Of the two that hold three, the oldest place that costs only some; then the richer; then the oldest of all.
    for (const std::string newcomer : {"c", "d", "e"})
        EXPECT_TRUE(holders.take(newcomer)) << newcomer;
    EXPECT_EQ(holders.evictions, "a2 b3 a1 ");
}

TEST(SharesTest, APlaceMayOutliveItsShares)
{
    std::string evictions;
    Holders::Held held;
    held.evictions = &evictions;
    {
        Shares shares({.perAddress = 1, .total = 1});
        held.place = shares.take("a", held);
        ASSERT_TRUE(held.place);
        Shares::Place moved = std::move(*held.place);
        EXPECT_EQ(shares.heldBy("a"), 1u);
        held.place = std::move(moved);
    }
    held.place.reset();
    EXPECT_EQ(evictions, "");
}

} // namespace
} // namespace lunaveil
