/*
 * Plays a timed card: Update adds up real time, bobs the pieces, refreshes the countdown and ends
 * the show when time is up. Each ending goes through Finish, where finished_ lets the first caller
 * decide the result and turns later calls into no-ops.
 */
#include "game/ads/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

void RewardedVideoOverlay::OnEnable() {
    if (!finished_ && !duck_.held()) duck_ = engine::AudioListener::DuckGameSound(duckLevel);
}

void RewardedVideoOverlay::Start() {
    // A missing piece still gets an entry, so rest_ and bobbing keep the same indexes.
    for (const auto& piece : bobbing) rest_.push_back(piece ? piece->anchoredPosition() : engine::Vector2{});
    ShowRemaining();
}

void RewardedVideoOverlay::Update() {
    if (finished_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    // Each piece bobs a little behind the one before it, like parts settling on a stack.
    for (size_t i = 0; i < bobbing.size() && i < rest_.size(); ++i) {
        if (!bobbing[i]) continue;
        const double phase = elapsed_ * 4.0 - static_cast<double>(i) * 0.6;
        const float lift = static_cast<float>(std::sin(phase) * 10.0);
        bobbing[i]->SetAnchoredPosition({rest_[i].x, rest_[i].y + lift});
    }
    ShowRemaining();
    if (elapsed_ >= static_cast<double>(seconds)) Finish(true);
}

void RewardedVideoOverlay::ShowRemaining() {
    if (!countdownText) return;
    // Rounded up: with 4.2 seconds left it still says 5, and 0 appears only when the time is over.
    const int left = static_cast<int>(std::ceil(static_cast<double>(seconds) - elapsed_));
    countdownText->text = left > 0 ? "Reward in " + std::to_string(left) : "Reward earned!";
}

void RewardedVideoOverlay::OnDestroy() {
    Finish(false);
}

void RewardedVideoOverlay::Finish(bool watchedToEnd) {
    if (finished_) return;
    finished_ = true;
    duck_.Release();
    if (auto report = std::move(done)) report(watchedToEnd);
    // When OnDestroy is the caller, the object is already on its way out.
    if (!gameObject()->IsDestroyPending()) engine::Destroy(gameObject());
}
