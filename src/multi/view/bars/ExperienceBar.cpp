/*
 * Reads the level and points from the user model at construction and on each USER_DATA_CHANGE.
 * climbToNextLevel() measures the way between two thresholds of the level table, for the bar's
 * fill as well as for the text of the tooltip that a press shows.
 */
#include "multi/view/bars/ExperienceBar.h"

#include "core/ui/LinearProgress.h"
#include "core/ui/ToolTip.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/UserEvent.h"
#include "multi/model/UserModel.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr float TOOLTIP_GAP = 30;

/// Where the player stands between two levels, in points.
struct Climb {
    // Points gained since the threshold of the current level.
    int32_t done;
    // Points from that threshold to the next. With thresholds 100 and 250, a player at 160 has
    // done 60 of 150.
    int32_t whole;
};

/// Nothing at the top level.
std::optional<Climb> climbToNextLevel()
{
    const ExperienceTable& levels = UserModel::EXPERIENCE_LEVELS;
    const UserModel& user = Context::userModel();
    // A negative level is raised to 0 first, since the cast would turn it into a huge index.
    const auto level = static_cast<size_t>(std::max(user.xpLevel(), 0));
    // The next level's entry must exist too: in a table of ten, level 8 still has a climb and
    // level 9 has none.
    if (level + 1 >= levels.size())
        return {};
    return Climb{user.xpPoints() - levels[level].xp, levels[level + 1].xp - levels[level].xp};
}

} // namespace

ExperienceBar::ExperienceBar()
{
    if (ENABLE_XP_SUPPORT)
        addChild(make<Image>(texture("bars/xpSupport")));
    _progress = add("ExperienceBar.xpBar", make<LinearProgress>(texture("bars/xpBar"), texture("bars/xpMeter")));
    addImage("ExperienceBar.xpStar", "bars/xpStar");
    _txtLevel = addText("ExperienceBar.txtLevel");
    if (ENABLE_XP_POINTS)
        _txtPoints = addText("ExperienceBar.txtPoints");
    addToolTip();
    Context::dispatcher().on(scope(), UserEvent::USER_DATA_CHANGE, [this] { refresh(); });
    refresh();
}

void ExperienceBar::addToolTip()
{
    const auto climb = climbToNextLevel();
    const auto toolTip = addChild(
        make<ToolTip>(climb ? lang("tooltip_xpPoints", climb->whole - climb->done) : lang("tooltip_xpMaxLevel")));
    AlignUtil::middle(_progress, toolTip);
    toolTip->setX(_progress->bounds().right() + TOOLTIP_GAP);
    toolTip->setVisible(false);
    ViewUtil::addTouchAction(this, {.onPress = [toolTip] { toolTip->setVisible(true); },
                                    .onRelease = [toolTip] { toolTip->setVisible(false); }});
}

void ExperienceBar::refresh()
{
    const UserModel& user = Context::userModel();
    _txtLevel->setText(std::to_string(user.xpLevel()));
    // Null when ENABLE_XP_POINTS was off at construction.
    if (_txtPoints)
        _txtPoints->setText(std::to_string(user.xpPoints()));
    const auto climb = climbToNextLevel();
    // The top level and a climb of no width both show the minimum, which also avoids a division by
    // zero. Otherwise 60 of 150 gives 0.4.
    _progress->setValue(climb && climb->whole > 0 ? static_cast<double>(climb->done) / climb->whole
                                                  : _progress->minValue());
}

} // namespace lunaveil
