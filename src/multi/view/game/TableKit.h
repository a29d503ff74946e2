#pragma once

#include "multi/controller/server/GameConfig.h"
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

#include <numbers>

namespace lunaveil {

class Clip;
class Texture;

/// The small services that all pieces of the table use.
namespace tableKit {

constexpr float HALF_TURN = std::numbers::pi_v<float>;

void playSound(std::string_view id);
void triggerTutorial(std::string_view trigger);
void closeTutorial();

GameConfig gameConfig();
/// Whether declaring done now would start the countdown rather than give the game away.
bool playerLeadsOrTies();

/// A picture of the card timeline.
Ref<Texture> cardTexture(std::string_view region);
/// Untouchable and stopped, to be played once; null when the bundle lacks it.
Ref<Clip> makeClip(std::string_view animation, std::string_view bundle);
/// The same for an effect that the game can do without, whose absence is no problem.
Ref<Clip> makeEffect(std::string_view animation, std::string_view bundle);

/// The rotation that makes a picture, drawn pointing up, point from one place to another.
float headingOf(Point from, Point to);
/// Where the table's top left corner lies on the stage.
Point tableOffset();

} // namespace tableKit

} // namespace lunaveil
