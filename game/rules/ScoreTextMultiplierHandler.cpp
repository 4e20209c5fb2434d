/*
 * Writes the modifiers' total multiplier into a label, once whenever the component is enabled and
 * again on each call of UpdateScoreText with a new value.
 */
#include "game/rules/ScoreTextMultiplierHandler.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/ModifiersManager.h"

void ScoreTextMultiplierHandler::Awake() {
    // A later duplicate destroys its own object, and Instance stays with the first.
    if (Instance && Instance.get() != this) {
        gameObject()->scene()->Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ScoreTextMultiplierHandler::OnEnable() {
    UpdateScoreText(ModifiersManager::CurrentMultiplier());
}

void ScoreTextMultiplierHandler::UpdateScoreText(float currentMultiplier) {
    // General form, up to seven significant digits: 1.5 reads "1.5", 2.9000001 reads "2.9".
    char number[32];
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(currentMultiplier));
    // With the default prefix, 1.5 reads "Total score multiplier: 1.5X".
    modifierScoreText->text = scoreTextString + number + "X";
}
