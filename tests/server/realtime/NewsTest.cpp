/*
 * Checks how Sessions shares out news among many connections when it flushes. Each link keeps just
 * the last frame sent to it, and the one message delivered over it hands its session to onMessage,
 * which collects the sessions in the order of the links. The test then queues news for them all
 * and counts the links that each flush reaches.
 */
#include "platform/base/Loop.h"
#include "server/realtime/Sessions.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

struct HeardLink : Link {
    using Link::deliver;
    void send(std::string frame) override { last = std::move(frame); }
    void shutDown() override {}

    std::string last;
};

struct NewsTest : testing::Test, Sessions::Handler {
    void onMessage(Session& session, const Value&) override { opened.push_back(&session); }
    void onEnded(Session&) override {}

    size_t told() const
    {
        return std::ranges::count_if(links,
                                     [](const auto& link) { return link->last.find("news") != link->last.npos; });
    }

    Loop loop{Loop::Clock::virtual_, 1};
    Sessions sessions{*this};
    std::vector<Ref<HeardLink>> links;
    std::vector<Session*> opened;
};

TEST_F(NewsTest, GivesWayToAnswersButNeitherChangesItsOrderNorWaitsLong)
{
    for (size_t i = 0; i < 5 * Sessions::NEWS_PER_FLUSH; ++i) {
        sessions.accept(links.emplace_back(make<HeardLink>()));
        links.back()->deliver(R"({"hello":"","ack":0})");
        links.back()->deliver(R"({"ack":0,"seq":1,"messages":[{}]})");
    }
    sessions.flush();

    for (Session* session : opened)
        session->sendNews(R"("news")");
    opened.back()->send("answer");
    sessions.flush();
    EXPECT_EQ(links.back()->last, R"({"ack":1,"seq":1,"messages":["news","answer"]})");
    // The last link gets its news along with the answer, in the order sent, besides the
    // NEWS_PER_FLUSH links whose turn it is.
    EXPECT_EQ(told(), Sessions::NEWS_PER_FLUSH + 1);

    loop.advance(Sessions::MAX_NEWS_DELAY);
    sessions.flush();
    EXPECT_EQ(told(), links.size());
}

} // namespace
} // namespace lunaveil
