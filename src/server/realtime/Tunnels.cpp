#include "server/realtime/Tunnels.h"

#include "platform/base/Scope.h"
#include "platform/wire/Channel.h"
#include "platform/wire/Protocol.h"
#include "server/Secrets.h"

namespace lunaveil {

namespace {

/// A closed tunnel stays this long, for its last words to be fetched.
constexpr int FAREWELL_TICKS = 3;
/// A poll is answered after this long even without a frame, before anything on its way loses patience.
constexpr int POLL_TICKS = 20;
/// A client that hangs up on its poll may have said goodbye on its other connection, which can be read later.
constexpr Seconds GOODBYE_LAG = 250ms;

WebAnswer gone()
{
    return WebAnswer::error(410, "no such tunnel");
}

} // namespace

class Tunnels::End : public Link, public Shares::Holder {
public:
    std::optional<Shares::Place> place;

    void send(std::string frame) override
    {
        if (_closed)
            return;
        _unsent += frame + '\n';
        answerPoll();
    }

    /// One at a time, so that frames arrive in the order in which they were sent. A send is under way until its
    /// answer, which waits for the end of the loop's turn and so follows whatever the frames have caused.
    void onSend(std::string_view frames, const Answerer& answer)
    {
        if (_sendUnderWay)
            return answer(WebAnswer::error(409, "another send is under way"));
        if (frames.size() > Channel::MAX_CLIENT_FRAME)
            breakDown();
        deliverLines(frames);
        _sendUnderWay = true;
        _sending.post([this, answer] {
            _sendUnderWay = false;
            answer(_closed ? gone() : WebAnswer{});
        });
    }

    void onPoll(const WebCall& call, const Answerer& answer)
    {
        if (_poll)
            _poll({});
        _poll = answer;
        _ticks = 0;
        _breaking.clear();
        answerPoll();
        if (_poll)
            call.whenCallerLeaves(_breaking.guard([this] { _breaking.after(GOODBYE_LAG, [this] { breakDown(); }); }));
    }

    /// False once it may be forgotten.
    bool tick()
    {
        if (_unsent.size() > MAX_UNSENT)
            breakDown();
        if (++_ticks > POLL_TICKS && _poll)
            std::exchange(_poll, nullptr)({});
        return !_closed || ++_ticksClosed <= FAREWELL_TICKS;
    }

private:
    Loss loss() const override { return _closed || !_poll ? Loss::little : Loss::some; }
    void evicted() override { breakDown(); }

    void shutDown() override
    {
        _closed = true;
        answerPoll();
    }

    void breakDown()
    {
        _unsent.clear();
        shutDown();
        reportBroken();
    }

    void answerPoll()
    {
        if (_poll && (_closed || !_unsent.empty()))
            std::exchange(_poll, nullptr)(_unsent.empty() ? gone() : WebAnswer{std::exchange(_unsent, "")});
    }

    std::string _unsent;
    Answerer _poll;
    bool _closed = false;
    int _ticks = 0;
    int _ticksClosed = 0;
    Scope _breaking;
    bool _sendUnderWay = false;
    Scope _sending;
};

Tunnels::Tunnels(std::function<void(Ref<Link>)> onLink, size_t openFiles)
    : _onLink(std::move(onLink)), _shares({MOST_PER_ADDRESS, std::max(openFiles / 4, MOST_PER_ADDRESS)})
{
}

Tunnels::~Tunnels() = default;

bool Tunnels::handle(const WebCall& call, const Answerer& answer)
{
    if (call.method != "POST" || !call.path.starts_with("/tunnel/"))
        return false;

    const size_t idStart = call.path.rfind('/') + 1;
    const std::string_view action = std::string_view(call.path).substr(0, idStart);
    const auto found = _ends.find(call.path.substr(idStart));
    if (call.path == protocol::TUNNEL_OPEN) {
        open(call.peer, answer);
    } else if (found != _ends.end() && action == protocol::TUNNEL_SEND) {
        found->second->onSend(call.body, answer);
    } else if (found != _ends.end() && action == protocol::TUNNEL_POLL) {
        found->second->onPoll(call, answer);
    } else {
        answer(gone());
    }
    return true;
}

void Tunnels::open(const std::string& address, const Answerer& answer)
{
    if (!_shares.hasRoom(address))
        return answer(WebAnswer::error(429, "too many tunnels; try again later"));
    const auto& [id, end] = *_ends.emplace(unguessableId(), make<End>()).first;
    end->place = _shares.take(address, *end);
    _onLink(end);
    answer({id});
}

void Tunnels::tick()
{
    std::erase_if(_ends, [](const auto& entry) {
        if (entry.second->tick())
            return false;
        entry.second->place.reset();
        return true;
    });
}

} // namespace lunaveil
