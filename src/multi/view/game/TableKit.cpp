/*
 * Gives the table's classes short calls for sounds, tutorial events, configuration, card pictures
 * and clips, plus two geometry helpers. It keeps no state; each call goes to the managers and
 * models in Context or computes its result afresh.
 */
#include "multi/view/game/TableKit.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/GameModel.h"
#include "platform/clips/Clip.h"

namespace lunaveil::tableKit {

void playSound(std::string_view id)
{
    Context::soundsManager().playSound(id);
}

void triggerTutorial(std::string_view trigger)
{
    Context::dispatch(TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL, {.trigger = trigger}));
}

void closeTutorial()
{
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));
}

GameConfig gameConfig()
{
    return fromValue<GameConfig>(GameModel::GAME_CONFIG);
}

bool playerLeadsOrTies()
{
    const GameModel& model = Context::gameModel();
    // A tie counts as leading: 120 against 120 gives true.
    return model.myTally().score >= model.opponentTally().score;
}

Ref<Texture> cardTexture(std::string_view region)
{
    return Context::assetsManager().getGAFTexture(region, "Cards", "Game");
}

Ref<Clip> makeClip(std::string_view animation, std::string_view bundle)
{
    Ref<Clip> clip = Context::assetsManager().createGAFAnimation(animation, bundle);
    if (clip) {
        clip->setName(animation);
        clip->setLoop(false);
        clip->setTouchable(false);
    }
    return clip;
}

Ref<Clip> makeEffect(std::string_view animation, std::string_view bundle)
{
    return Context::assetsManager().hasGAFAnimation(animation, bundle) ? makeClip(animation, bundle) : nullptr;
}

// The angle is brought into the range from 0 to a full turn, then a quarter turn is added because
// the picture points up, not right. With y growing downwards, a target straight to the right gives
// 0 plus a quarter turn; one straight above gives three quarters plus one, a full turn.
float headingOf(Point from, Point to)
{
    const float angle = std::atan2(to.y - from.y, to.x - from.x);
    return (angle < 0 ? angle + 2 * HALF_TURN : angle) + HALF_TURN / 2;
}

Point tableOffset()
{
    // Half the spare room, cut to whole units: 101 to spare gives 50. A screen smaller than the
    // layout gives a negative offset.
    const Point spare = AlignUtil::screenSize() - LayoutManager::getDefaultLayoutSize();
    return {std::trunc(spare.x / 2), std::trunc(spare.y / 2)};
}

} // namespace lunaveil::tableKit
