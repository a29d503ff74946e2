#include "Bench.h"
#include "GameFrames.h"
#include "driver/game/TablePlayer.h"
#include "multi/controller/Context.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/model/UserModel.h"

namespace lunaveil::bench {
namespace {

/// As fast as the cards fly.
constexpr int FRAMES_A_TOUCH = 15;

/// Buys a joker with every fourth touch, an undo now and then, and extra cards when the deck is gone.
/// Each purchase saves the record and calls the server.
class Spender {
public:
    explicit Spender(Driver& driver) : _player(driver) {}

    std::optional<Point> nextTouch()
    {
        const std::optional<Point> sensible = _player.nextTouch();
        if (!sensible)
            return std::nullopt;
        if (++_touches % 4 == 0)
            return _player.locate({"GameScreen.joker"});
        if (_touches % 20 == 2)
            return _player.locate({"GameScreen.undoButton"});
        return _player.locate({"GameScreen.extraCardsButton"}).value_or(*sensible);
    }

private:
    TablePlayer _player;
    int _touches = 0;
};

/// From the deal until the table has gone.
void measureDuel(GameFrames& game, std::string_view name, std::string_view level, Spender* player)
{
    Context::levelsModel().setPreselectedLevel(level);
    TablePlayer::tuneBots("RESIGN_PROBABILITY", 0);
    TablePlayer::sitDown("greenCastle-duel");
    game.waitForScreen(IGameApp::GAME_SCREEN);

    for (int frame = 1; ITable::instance; ++frame) {
        const auto touch = player && frame % FRAMES_A_TOUCH == 0 ? player->nextTouch() : std::nullopt;
        game.measureFrame([&] {
            if (touch)
                game.driver().tap(*touch);
        });
    }
    game.report(name);
}

/// On ice, with keys flying and the streak burning.
void measureWonDuel()
{
    GameFrames game;
    Spender player(game.driver());
    Context::userModel().alterCoins(10'000);
    Context::userModel().alterCash(1'000);
    measureDuel(game, "duel", "frozenMountain_summit", &player);
}

/// The player sits still, so that a whole board greys out and falls.
void measureLostDuel()
{
    GameFrames game;
    TablePlayer::paceBots(0.1s);
    TablePlayer::tuneBots("ALLOWED_EXTRA_CARDS", 100);
    TablePlayer::tuneBots("BUY_EXTRA_CARDS_PROBABILITY", 1);
    measureDuel(game, "lost_duel", "tutor_1", nullptr);
}

const Measurement WON_DUEL("frames", measureWonDuel);
const Measurement LOST_DUEL("frames", measureLostDuel);

} // namespace
} // namespace lunaveil::bench
