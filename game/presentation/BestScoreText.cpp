/*
 * Listens, while enabled, for the game's start and for the submitted score. The start copies the
 * saved best into bestBefore, and a submission is compared with that copy to choose which of the
 * two end panel objects is shown.
 */
#include "game/presentation/BestScoreText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/NumberText.h"
#include "game/rules/ScoreSystem.h"
#include "game/rules/Tracker.h"

void BestScoreText::OnEnable() {
    startListener = Tracker::GameStartDelegate.Add([this] { OnGameStart(); }, this);
    submissionListener = ScoreSystem::OnScoreSubmission.Add([this](float score) { ShowScore(score); }, this);
}

void BestScoreText::OnDisable() {
    Tracker::GameStartDelegate.Remove(startListener);
    ScoreSystem::OnScoreSubmission.Remove(submissionListener);
}

void BestScoreText::OnGameStart() {
    // With nothing saved the best is 0, so a first score above 0 counts as beating it.
    bestBefore = engine::PlayerPrefs::GetFloat(ScoreSystem::highscoreSaveReference, 0.f);
}

void BestScoreText::ShowScore(float score) {
    // Taken before bestBefore is raised, since afterwards no score could exceed it. An equal score
    // does not count as beaten.
    const bool beaten = score > bestBefore;
    // A continued game that ends again is measured against the best including its first end.
    bestBefore = std::max(bestBefore, score);
    if (bestText) bestText->text = "Best " + NumberText::F0(bestBefore);
    if (newBest) newBest->SetActive(beaten);
    if (bestText) bestText->gameObject()->SetActive(!beaten);
}
