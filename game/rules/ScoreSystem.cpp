/*
 * Follows one game through three events: the start resets the count and places the best-score
 * ribbon, each height update recounts the parts, and the end computes the score, coins and
 * leaderboard entry. The displayed count comes from the number of stack entries, while the
 * submitted score comes from the greatest height, so the two are independent. The count and the
 * bonus are static and outlive the component; the best score and its height live in PlayerPrefs.
 */
#include "game/rules/ScoreSystem.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/CoinGrantHook.h"
#include "game/rules/LeaderboardHook.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/Tracker.h"
#include "game/stacking/GameEvents.h"
#include "game/stacking/SandwichStack.h"

using engine::PlayerPrefs;

void ScoreSystem::Awake() {
    // The first instance stays and a later one destroys its own object, unlike PowerupManager,
    // where the newest takes over.
    if (Instance && Instance.get() != this) {
        gameObject()->scene()->Destroy(gameObject());
        return;
    }
    Instance = this;
}

// The callbacks capture this, so their ids are kept for OnDisable to take them off the lists,
// which outlive the component.
void ScoreSystem::OnEnable() {
    gameStartListener = Tracker::GameStartDelegate.Add(
        [this] {
            StartCount();
            SpawnHeightScore();
        },
        this);
    gameEndListener = Tracker::GameEndDelegate.Add([this] { GameEndScoreSubmit(); }, this);
    maxHeightListener = SandwichStack::AddOnMaxHeightReachedUpdate([this](float h) { UpdateScore(h); }, this);
}

void ScoreSystem::OnDisable() {
    Tracker::GameStartDelegate.Remove(gameStartListener);
    Tracker::GameEndDelegate.Remove(gameEndListener);
    SandwichStack::RemoveOnMaxHeightReachedUpdate(maxHeightListener);
}

// Returns the part count, not the bonus: PowerupScoreMultiplier keeps it as the baseline for its
// next difference.
int ScoreSystem::AddBonusScore(int extraScore) {
    BonusScore += extraScore;
    return CurrentScore;
}

void ScoreSystem::UpdateScore(float) {
    const int entries = static_cast<int>(stack->partsInStack.size());
    // The height only triggers the recount. Five entries make a count of 4, and listeners hear
    // nothing when a new height comes without a new part.
    if (entries == CurrentScore + 1) return;
    CurrentScore = entries - 1;
    OnScoreChange.Invoke();
    GameEvents::OnScoreUpdate.Invoke(CurrentScore);
}

void ScoreSystem::StartCount() {
    if (CurrentScore == 0) return;
    CurrentScore = 0;
    OnScoreChange.Invoke();
    GameEvents::OnScoreUpdate.Invoke(CurrentScore);
}

void ScoreSystem::SpawnHeightScore() {
    if (!PlayerPrefs::HasKey(highscoreSaveReference)) return;
    // The ribbon is created once and then reused, so later games only show it again and move it to
    // the current best height.
    if (instantiatedRibbon)
        instantiatedRibbon->SetActive(true);
    else
        instantiatedRibbon = gameObject()->scene()->Instantiate(RibbonPrefab, {}, 0);
    instantiatedRibbon->transform()->SetPosition({0, BestScoreHeight(), 0});
}

engine::GameObject* ScoreSystem::ribbon() const {
    return instantiatedRibbon.get();
}

float ScoreSystem::BestScoreHeight() {
    if (PlayerPrefs::HasKey(highscoreHeightSaveReference))
        return PlayerPrefs::GetFloat(highscoreHeightSaveReference);
    // A best score stored before its height was kept: read it back as a game without modifiers.
    return PlayerPrefs::GetFloat(highscoreSaveReference) / 100.f;
}

void ScoreSystem::GameEndScoreSubmit() {
    const float maxHeight = SandwichStack::MaxHeightReached();
    // A height of 12.5 with a multiplier of 1.5 scores 12.5 * 100 * 1.5 = 1875.
    const float score = maxHeight * 100.f * ModifiersManager::CurrentMultiplier();

    // Score and height are written together so that they describe the same game. An equal score
    // changes neither.
    if (PlayerPrefs::GetFloat(highscoreSaveReference, 0.f) < score) {
        PlayerPrefs::SetFloat(highscoreSaveReference, score);
        PlayerPrefs::SetFloat(highscoreHeightSaveReference, maxHeight);
    }
    OnScoreSubmission.Invoke(score);

    // The multiplier does not affect coins: a height of 12 gives 4 plus the random part.
    const int coins = engine::Mathf::RoundToInt(maxHeight / 3.f) + engine::Random::Range(2, 8);
    CoinGrantHook::AddCurency.Invoke(coins);
    if (coinAmount) coinAmount->text = std::to_string(coins) + "x";

    // The leaderboard gets a whole number, while the stored best score keeps its fraction.
    LeaderboardHook::SubmitScore.Invoke(static_cast<int64_t>(std::nearbyint(score)));
}
