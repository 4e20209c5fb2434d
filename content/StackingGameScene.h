#pragma once
#include <string>

#include "content/GameContent.h"

namespace engine {
class Scene;
}

// Registers "StackingGame": the swinging spawner over the plate, the countdown, the score, the end move
// and screen, the coins, and a camera that rises with the sandwich.
void RegisterStackingGameScene(const GameContent& content);
// Builds it into a scene (the seasonal variant dresses the same scene, with only its own theme).
void BuildStackingGameScene(engine::Scene& s, const GameContent& content, const std::string& onlyTheme = {});
