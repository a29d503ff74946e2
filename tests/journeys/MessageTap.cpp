/*
 * Accepts games under the server's own certificate and opens one upstream session for each game
 * that speaks. Messages from the game go up unchanged, and those from the server pass through the
 * test's edit on the way down. One poller drives both sides, and an upstream lives until its
 * game's session ends or the tap is destroyed.
 */
#include "journeys/MessageTap.h"

#include "platform/base/Loop.h"
#include "server/Secrets.h"
#include "server/realtime/Session.h"

namespace lunaveil {

/// One game's session, and the tap's own session with the server on its behalf.
class MessageTap::Upstream : ClientSession::Observer {
public:
    Upstream(MessageTap& tap, Session& game)
        : _tap(tap), _game(game.shared_from_this()), session(tap._dialer, {"127.0.0.1", tap._serverPort}, *this)
    {
    }

    ~Upstream() { session.sayGoodbye(); }

    Session& game() const { return *_game; }

private:
    // The game hears nothing of the upstream link's state, only its messages and its end.
    void onOpened() override {}
    void onDropped() override {}
    void onResumed() override {}

    void onMessage(const Value& message) override
    {
        // The message is const, so a test edits a copy.
        Value handed = message.clone();
        if (_tap.edit)
            _tap.edit(handed);
        if (!handed.isNull())
            _game->send(handed);
    }

    void onEnded(std::string_view reason) override { _game->end(reason); }

    MessageTap& _tap;
    const Ref<Session> _game;

public:
    // Declared last, so it is destroyed before the members that its callbacks use.
    ClientSession session;
};

MessageTap::MessageTap(const files::Path& serverFolder, uint16_t serverPort)
    : _serverPort(serverPort), _listener([&] {
          // Fills _certificate while _listener is initialised, so the header must declare
          // _certificate before _listener, and _dialer after both.
          const Secrets secrets = Secrets::load(serverFolder, ServerConfig::parse({}), {});
          _certificate = secrets.access.certificate;
          return Listener(secrets.access.certificate, secrets.privateKey);
      }()),
      _dialer(_certificate)
{
    // Port 0 lets the system choose a free one.
    _port = _listener.serveLinks("127.0.0.1", 0, [this](Ref<Link> link) { _sessions.accept(std::move(link)); });
    Loop::current().addPoller(_scope, [this] {
        // Each result is stored first, as a chained || would skip the later calls.
        const bool received = _listener.poll();
        const bool dialled = _dialer.poll();
        const bool sent = _sessions.flush();
        if (received || dialled || sent)
            return Activity::worked;
        const bool awaited = std::ranges::any_of(_upstreams, [](const auto& each) {
            return each.second->session.isDialling() || each.second->session.awaitsAnswer();
        });
        return awaited ? Activity::waiting : Activity::idle;
    });
}

MessageTap::~MessageTap()
{
    _upstreams.clear();
    // Clearing queued the goodbyes; this last poll gives them a chance to go out.
    _dialer.poll();
}

void MessageTap::say(const Value& message)
{
    // These messages bypass edit.
    for (const auto& [session, upstream] : _upstreams)
        if (!upstream->game().userId().empty())
            upstream->game().send(message);
}

void MessageTap::onMessage(Session& session, const Value& message)
{
    auto& upstream = _upstreams[&session];
    if (!upstream)
        upstream = std::make_unique<Upstream>(*this, session);
    // Gives the tap's session the user id that say() looks for.
    if (message["type"] == "login")
        session.logIn(message["name"].toText(), {});
    if (heard)
        heard(message);
    upstream->session.send(message);
}

void MessageTap::onEnded(Session& session)
{
    // Does nothing for a session that never spoke.
    _upstreams.erase(&session);
}

} // namespace lunaveil
