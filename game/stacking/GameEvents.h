#pragma once
#include "engine/core/Events.h"
#include "game/stacking/SandwichStackPart.h"

// Game-wide notifications, so quests and the score can follow play without references to the spawner
// or the parts. Holds nothing but its listener lists, which outlive scene changes: listeners must leave
// when they are disabled.
class GameEvents {
public:
    GameEvents() = delete;

    static inline engine::CallbackList<int> OnGameEnd;
    static inline engine::CallbackList<int> OnScoreUpdate;
    static inline engine::CallbackList<SandwichStackPart::IngredientType> OnDropPart;
    static inline engine::CallbackList<SandwichStackPart::IngredientType> OnLandPart;
};
