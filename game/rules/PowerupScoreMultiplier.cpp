#include "game/rules/PowerupScoreMultiplier.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/rules/AnalyticsHook.h"
#include "game/rules/ScoreSystem.h"

PowerupScoreMultiplier::PowerupScoreMultiplier() : PowerupBase(PowerupManager::PowerupTypes::ScoreMult2x) {}

void PowerupScoreMultiplier::Awake() {
    SetEnabled(false);
}

void PowerupScoreMultiplier::Activate(bool requireToken) {
    // Reported before the token check, so a refused activation is counted too.
    AnalyticsHook::ItemSelectedAnalytics.Invoke("Powerup_Used", "Score_Multiplier");
    if (!Pay(requireToken)) return;
    SetEnabled(true);
    endTime_ = std::max(endTime_, engine::Time::time()) + duration;
    lastScore = ScoreSystem::CurrentScore;
    OnActivate.Invoke();
}

void PowerupScoreMultiplier::Update() {
    if (engine::Time::time() > endTime_) {
        SetEnabled(false);
        OnExpire.Invoke();
    }
    // Still paid in the frame of expiry. Halves go to the even neighbour.
    const float extra = scoreMultiplier * static_cast<float>(ScoreSystem::CurrentScore - lastScore);
    lastScore = ScoreSystem::AddBonusScore(static_cast<int>(std::nearbyint(extra)));
}

float PowerupScoreMultiplier::RemainingTime() const {
    return enabled() ? std::max(0.f, endTime_ - engine::Time::time()) : 0.f;
}
