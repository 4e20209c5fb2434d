/*
 * While enabled, writes each submitted score into the label; showing the panel is a separate step
 * through EnableScreen.
 */
#include "game/rules/EndGameScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/NumberText.h"
#include "game/rules/ScoreSystem.h"

void EndGameScreen::OnEnable() {
    submissionListener = ScoreSystem::OnScoreSubmission.Add([this](float score) { GetScore(score); }, this);
}

void EndGameScreen::OnDisable() {
    ScoreSystem::OnScoreSubmission.Remove(submissionListener);
}

void EndGameScreen::GetScore(float endScore) {
    // Shown as a whole number, so a score of 2.5 reads "3".
    ScoreText->text = NumberText::F0(endScore);
}

void EndGameScreen::EnableScreen() {
    toggleObject->SetActive(true);
}
