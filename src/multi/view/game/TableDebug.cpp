/*
 * Offers hotkeys for a bot assistant, move hints and bot statistics. The assistant is on exactly
 * while _botAssistant holds a controller; during that time synchronisations, server commands and
 * removed obstacles are passed on to it. The texts exist only when build ran with SetupMap::DEBUG
 * set.
 */
#include "multi/view/game/TableDebug.h"

#include "core/utils/MathUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/server/BotController.h"
#include "multi/model/GameModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/game/Board.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/GameTable.h"
#include "platform/display/InputEvents.h"
#include "platform/display/TextField.h"

namespace lunaveil {

TableDebug::TableDebug(GameTable& table) : _table(table) {}

// Defined here because the header only declares BotController, and unique_ptr needs the full type
// to delete it.
TableDebug::~TableDebug() = default;

void TableDebug::build()
{
    // The texts then stay null, which showStats checks for.
    if (!SetupMap::DEBUG)
        return;
    _txtBotAssistant = _table.view.addText("GameScreen.txtBotAssistant");
    // Both texts use the same layout entry; the next line moves the statistics below the
    // assistant's label.
    _txtBotStats = _table.view.addText("GameScreen.txtBotAssistant");
    _txtBotStats->setY(_txtBotAssistant->bounds().bottom());
    _txtBotStats->setHeight(200);
    _txtBotStats->setVisible(false);
}

void TableDebug::onKey(const KeyStroke& key)
{
    if (!key.ctrl || !key.shift)
        return;
    if (key.key == "b") {
        assistantActive() ? stopAssistant() : startAssistant();
    } else if (key.key == "h") {
        _hintEnabled = !_hintEnabled;
        // Passes the new state on at once, for switching off too, since renewHints does nothing
        // while hints are off.
        _table.board->getPossibleMoves(_hintEnabled);
    } else if (key.key == "c") {
        _txtBotStats->setVisible(!_txtBotStats->visible());
    }
}

void TableDebug::renewHints()
{
    if (_hintEnabled)
        _table.board->getPossibleMoves(true);
}

void TableDebug::showStats(const BotStats& stats)
{
    if (!_txtBotStats)
        return;
    // The arguments fill the placeholders in order, with config in the brackets after the name.
    _txtBotStats->setText(
        fmt::format("Name: {} ({})\nMode: {}\nAvg Move Time: {}\nJokers: {}\nExtra cards: {}\nRecovery: {}\n",
                    stats.botName, stats.config, stats.mode, MathUtil::roundNumber(stats.avgMoveTime), stats.jokers,
                    stats.extraCards, stats.recovery));
}

void TableDebug::startAssistant()
{
    const GameModel& model = Context::gameModel();
    // The bot plays as the player's own user and is started with the model's current room and
    // players, so it can take over in the middle of a game.
    _botAssistant = std::make_unique<BotController>(Context::userModel().user(), _table.view);
    _botAssistant->startGame(*model.roomVO(), model.players());
    _txtBotAssistant->setText("BOT");
    _txtBotStats->setVisible(true);
}

void TableDebug::stopAssistant()
{
    // Clears the pointer and destroys the bot in one step. Without a running bot it returns before
    // touching the texts, which may be null.
    if (!std::exchange(_botAssistant, nullptr))
        return;
    _txtBotAssistant->setText("");
    _txtBotStats->setVisible(false);
}

void TableDebug::onSynch()
{
    // This and the two methods below do nothing without an assistant, so callers need not check.
    if (_botAssistant)
        _botAssistant->gameSynch();
}

void TableDebug::onServerCommand(std::string_view command, const Value& params)
{
    if (_botAssistant)
        _botAssistant->serverCommand(command, params);
}

void TableDebug::onObstaclesRemoved(std::span<const int> slots)
{
    if (_botAssistant)
        _botAssistant->removeObstacle(slots);
}

} // namespace lunaveil
