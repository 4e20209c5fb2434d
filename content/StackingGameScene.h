#pragma once
#include "content/GameContent.h"

// Registers "StackingGame": the swinging spawner over the plate, the countdown, the score, the end move
// and screen, the coins, and a camera that rises with the sandwich.
void RegisterStackingGameScene(const GameContent& content);
