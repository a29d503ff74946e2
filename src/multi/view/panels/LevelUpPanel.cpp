/*
 * Builds a panel that reports the level the user model already holds, so the model must carry the
 * new level before the panel opens. It only displays the award and pays nothing itself.
 */
#include "multi/view/panels/LevelUpPanel.h"

#include "core/managers/SoundsManager.h"
#include "multi/controller/Context.h"
#include "multi/model/UserModel.h"

namespace lunaveil {

void LevelUpPanel::createChildren()
{
    const int32_t level = Context::userModel().xpLevel();
    const ExperienceTable& table = UserModel::EXPERIENCE_LEVELS;
    // The table is indexed by the level itself. With ten rows, level 9 reads the last one, while
    // 10 or -1 falls back to a default ExperienceLevel instead of reading out of bounds.
    const ExperienceLevel award = level >= 0 && level < std::ssize(table) ? table[level] : ExperienceLevel{};

    createCommonChildren("LevelUpPanel", lang("panel_levelUp_title"),
                         {.decorations = {"crossPromoDecoration", "levelUpSupport", "awardsSupport"}});
    addText("LevelUpPanel.txtSubtitle", lang("panel_levelUp_subtitle"));
    addText("LevelUpPanel.txtLevel", std::to_string(level));
    addImage("LevelUpPanel.coinSymbol", "bars/coin");
    addText("LevelUpPanel.txtCoins", std::to_string(award.coins));
    addImage("LevelUpPanel.cashSymbol", "bars/cash");
    addText("LevelUpPanel.txtCash", std::to_string(award.cash));
    addButton("LevelUpPanel.shareButton", "panels/returnButton", lang("button_return"), closer());
    announceContentReady();
    Context::soundsManager().playSound("levelUp");
}

} // namespace lunaveil
