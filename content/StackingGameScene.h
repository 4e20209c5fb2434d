#pragma once
#include <memory>

#include "content/StackingTuning.h"

// Registers "StackingGame": the swinging spawner over the plate, the countdown, the score, the end move
// and screen, and a camera that rises with the sandwich.
void RegisterStackingGameScene(std::shared_ptr<const StackingTuning> tuning);
