#include "Fuzz.h"

#include "platform/base/Loop.h"
#include "platform/wire/LoginPassword.h"
#include "server/ServerConfig.h"
#include "server/realtime/Lobby.h"
#include "support/SmallAssets.h"
#include "support/TempFolder.h"

#include <cstring>
#include <ranges>

// Each line of an input is a step of one of eight players, named by the line's first character:
//   0!             connects and logs in; 0? does so for the game connection
//   0>NAME PARAMS  a request      0:MESSAGE  any message      0=FRAME  any frame
//   0x             the link breaks and a new one resumes      0+  five seconds pass
// $0 to $7 stand for the players' ids, and $M and $P for the id and password of the last match that was reported.

namespace lunaveil {
namespace {

constexpr size_t PLAYERS = 8;

/// The last match that any player was told of.
struct KnownMatch {
    std::string id;
    std::string password;
};

/// Picks a text out of a frame. Parsing all that the server says would take most of a run.
std::optional<std::string> textAfter(std::string_view frame, std::string_view opening)
{
    const void* found = memmem(frame.data(), frame.size(), opening.data(), opening.size());
    if (!found)
        return std::nullopt;
    frame = {static_cast<const char*>(found) + opening.size(), frame.data() + frame.size()};
    return std::string(frame.substr(0, frame.find('"')));
}

class ScriptedLink : public Link {
public:
    explicit ScriptedLink(KnownMatch& match) : _match(match) {}

    using Link::deliver;
    using Link::reportBroken;

    void send(std::string text) override
    {
        if (textAfter(text, R"("bye":")") == "serverError")
            std::abort();
        if (const auto id = textAfter(text, R"("session":")"))
            session = *id;
        if (const auto id = textAfter(text, R"("match":{"id":")"))
            _match.id = *id;
        if (const auto password = textAfter(text, R"("password":")"); password && !password->empty())
            _match.password = *password;
    }

    void say(std::string_view message)
    {
        deliver(fmt::format(R"({{"ack":0,"seq":{},"messages":[{}]}})", ++sent, message));
    }

    std::string session;
    int sent = 0;

private:
    void shutDown() override {}

    KnownMatch& _match;
};

/// What would take too long to make for every input.
struct Fixture {
    Fixture()
    {
        Loop loop(Loop::Clock::virtual_, 1);
        for (size_t i = 0; i < PLAYERS; ++i) {
            ids.push_back(store.accounts.createSignedIn(fmt::format("Player {}", i), {100, 10}).id());
            secrets.push_back(store.credentials.issueSecret(ids.back()));
        }
    }

    static Catalogue smallCatalogue(const files::Path& folder)
    {
        writeSmallAssets(folder);
        return {folder, {}};
    }

    TempFolder folder;
    Catalogue catalogue = smallCatalogue(folder.path());
    Store store{folder / "server.db"};
    Ledger ledger{store, catalogue};
    std::vector<std::string> ids;
    std::vector<std::string> secrets;
};

class Script {
public:
    explicit Script(Fixture& fixture)
        : _fixture(fixture), _lobby({fixture.store, fixture.ledger, fixture.catalogue}, "key")
    {
    }

    void step(size_t player, char action, const std::string& text)
    {
        Ref<ScriptedLink>& link = _links[player];
        if (action == '!' || action == '?') {
            const std::string& id = _fixture.ids[player];
            link = open("");
            link->say(fmt::format(
                R"({{"type":"login","name":"{}","password":"{}","secret":"{}","params":{{"skipLobby":{}}}}})", id,
                loginPassword("key", id, {}), _fixture.secrets[player], action == '?'));
        } else if (action == '+') {
            for (const Ref<ScriptedLink>& each : _links) {
                if (each)
                    each->deliver(R"({"ack":0,"ping":true})");
            }
            _loop.advance(5s);
        } else if (!link) {
            return;
        } else if (action == 'x') {
            link->reportBroken();
            const int sent = link->sent;
            link = open(link->session);
            link->sent = sent;
        } else if (action == '>') {
            const size_t blank = std::min(text.find(' '), text.size());
            link->say(fmt::format(R"({{"type":"request","command":"{}","params":{}}})", text.substr(0, blank),
                                  blank < text.size() ? text.substr(blank) : "{}"));
        } else {
            action == ':' ? link->say(text) : link->deliver(text);
        }
        _lobby.flush();
    }

    std::string filledIn(std::string_view text) const
    {
        std::string filled;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '$' || i + 1 == text.size())
                filled += text[i];
            else if (const auto name = static_cast<unsigned char>(text[++i]); name == 'M' || name == 'P')
                filled += name == 'M' ? _match.id : _match.password;
            else
                filled += _fixture.ids[name % PLAYERS];
        }
        return filled;
    }

private:
    Ref<ScriptedLink> open(std::string_view session)
    {
        const auto link = make<ScriptedLink>(_match);
        _lobby.accept(link);
        link->deliver(fmt::format(R"({{"hello":"{}","ack":0}})", session));
        return link;
    }

    Loop _loop{Loop::Clock::virtual_, 1};
    Fixture& _fixture;
    KnownMatch _match;
    Lobby _lobby;
    std::array<Ref<ScriptedLink>, PLAYERS> _links;
};

} // namespace

void fuzz(ByteView input)
{
    static Fixture fixture;
    fixture.store.database.run("SAVEPOINT input");
    Script script(fixture);
    for (const auto part : std::views::split(input, '\n')) {
        const std::string_view line(part.begin(), part.end());
        if (line.size() >= 2)
            script.step(static_cast<unsigned char>(line[0]) % PLAYERS, line[1], script.filledIn(line.substr(2)));
    }
    fixture.store.database.script("ROLLBACK TO input; RELEASE input");
}

} // namespace lunaveil
