/*
 * Rewrites the score label on each score change while enabled; the event brings no value, so the
 * text comes from ScoreSystem::CurrentScore.
 */
#include "game/presentation/ScoreDisplays.h"

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/rules/ScoreSystem.h"

void ScoreDisplays::OnEnable() {
    scoreListener = ScoreSystem::OnScoreChange.Listen([this] { UpdateScoreIndicator(); }, this);
}

void ScoreDisplays::OnDisable() {
    scoreListener.Reset();
}

void ScoreDisplays::UpdateScoreIndicator() {
    scoreText->text = std::to_string(ScoreSystem::CurrentScore);
}
