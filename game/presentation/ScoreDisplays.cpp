#include "game/presentation/ScoreDisplays.h"

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/rules/ScoreSystem.h"

void ScoreDisplays::OnEnable() {
    scoreListener = ScoreSystem::OnScoreChange.Add([this] { UpdateScoreIndicator(); }, this);
}

void ScoreDisplays::OnDisable() {
    ScoreSystem::OnScoreChange.Remove(scoreListener);
}

void ScoreDisplays::UpdateScoreIndicator() {
    scoreText->text = std::to_string(ScoreSystem::CurrentScore);
}
