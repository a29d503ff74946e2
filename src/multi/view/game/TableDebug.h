#pragma once

#include "platform/base/Ref.h"
#include "platform/base/Value.h"

#include <span>

namespace lunaveil {

class BotController;
class TextField;
struct BotStats;
struct KeyStroke;
struct GameTable;

/// The table's aids for developers, on Ctrl+Shift: a bot that plays the player's seat (B), marks on the playable
/// cards (H) and a bot's statistics (C).
class TableDebug {
public:
    explicit TableDebug(GameTable& table);
    ~TableDebug();

    void build();
    void onKey(const KeyStroke& key);
    void renewHints();
    void showStats(const BotStats& stats);

    bool assistantActive() const { return _botAssistant != nullptr; }
    void stopAssistant();
    void onSynch();
    void onServerCommand(std::string_view command, const Value& params);
    void onObstaclesRemoved(std::span<const int> slots);

private:
    void startAssistant();

    GameTable& _table;
    bool _hintEnabled = false;
    std::unique_ptr<BotController> _botAssistant;
    Ref<TextField> _txtBotAssistant;
    Ref<TextField> _txtBotStats;
};

} // namespace lunaveil
