#pragma once

#include "multi/controller/interfaces/ITable.h"
#include "multi/events/ServerEvent.h"
#include "multi/support/HeadlessGame.h"
#include "platform/base/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lunaveil {

inline Value operator""_json(const char* text, size_t size)
{
    return json::parse({text, size});
}

/// A table that shows nothing and answers as the test has set it to.
struct FakeTable : ITable {
    FakeTable() { instance = this; }

    Seconds performGameEnding(std::string_view, std::string_view, bool nextRound) override;
    std::string doneUser() const override { return {}; }
    bool isCardMoving() const override { return false; }
    bool offersHelper(std::string_view) const override { return true; }
    int getNextMove() override { return 1; }
    std::string getNextMoveOutcome(int) override { return outcome; }
    /// Each bubble's x tells what it stands for: its slot, 100 for the main pile, 200 for a key.
    TutorialHighlight getTutorialData(int slot, bool withMainPile) override;
    std::vector<TutorialBubble> getTutorialKeys(std::string_view) override { return {{.x = 200}}; }
    Value describe() const override { return {}; }

    Seconds endingLength = 2s;
    std::string outcome = "regular";
    Scope scope;
};

/// The models of an offline game, filled from a small world of their own (ModelTest.cpp) rather than from the
/// game's tuning. A test changes `gameData` and `init` and calls `load` to start from another.
class ModelTest : public testing::Test {
protected:
    ModelTest();

    void load();
    void configure(std::string_view key, Value value);
    void wait(Seconds time) { game.wait(time); }

    /// The queued web calls since the last look, each as its endpoint and its parameters in JSON.
    std::vector<std::string> newCalls();
    /// The statistics of one type that have been posted so far.
    std::vector<Value> sentStats(std::string_view type) const;
    std::vector<std::string> funnelSteps() const;
    /// The active player's stored record.
    static Value stored();
    /// What the web API answers from now on; it fails for null.
    void replyWith(Value reply);

    /// Keeps every server event of that type from now on.
    const std::vector<ServerEvent>& record(std::string_view type);
    template <class Input>
    Input lastPopUp(std::string_view name) const
    {
        EXPECT_EQ(game.popUps.empty() ? "" : game.popUps.back(), name);
        const Input* input = std::any_cast<Input>(&game.lastPopUpInput);
        EXPECT_TRUE(input);
        return input ? *input : Input{};
    }

    HeadlessGame game;
    Value gameData;
    Value init;

private:
    size_t _callsSeen = 0;
    std::deque<std::vector<ServerEvent>> _records;
};

} // namespace lunaveil
