/*
 * Connects a HUD button to one powerup and its token. The token's change event drives the count
 * and the greying, while the time bar is polled each frame because it shrinks without any event.
 * The powerup is looked up on enabling and then kept.
 */
#include "game/presentation/PowerupButton.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/PowerupBase.h"
#include "game/rules/PowerupScoreMultiplier.h"
#include "game/rules/PowerupSlowTime.h"

namespace {
// Just these two kinds report a remaining time; for others the result is 0, which keeps the bar
// hidden.
float Remaining(const PowerupBase* powerup) {
    if (const auto* slow = dynamic_cast<const PowerupSlowTime*>(powerup)) return slow->RemainingTime();
    if (const auto* multiplier = dynamic_cast<const PowerupScoreMultiplier*>(powerup))
        return multiplier->RemainingTime();
    return 0;
}
}  // namespace

void PowerupButton::OnEnable() {
    if (!powerup_ && PowerupManager::instance) powerup_ = PowerupManager::instance->GetPowerup(type);
    if (powerup_ && powerup_->token)
        tokenListener = powerup_->token->OnChange.Add([this](PurchaseObject*) { Refresh(); }, this);
    // Needed even with the listener in place, since the count may have changed while the button
    // was disabled and not listening.
    Refresh();
}

void PowerupButton::OnDisable() {
    if (powerup_ && powerup_->token) powerup_->token->OnChange.Remove(tokenListener);
    tokenListener = 0;
}

bool PowerupButton::Usable() const {
    return isActiveAndEnabled() && powerup_ && powerup_->token && powerup_->token->count > 0;
}

void PowerupButton::Press() {
    // Checked again here, so a call that does not come through the greyed button cannot activate
    // without a token.
    if (Usable()) powerup_->Activate(true);
}

void PowerupButton::Refresh() {
    const int count = powerup_ && powerup_->token ? powerup_->token->count : 0;
    if (countText) countText->text = std::to_string(count);
    if (button) button->interactable = count > 0;
}

void PowerupButton::Update() {
    if (!activeBar) return;
    // Every frame: the time left is looked up only while the powerup runs.
    const float remaining = powerup_ && powerup_->IsActive() ? Remaining(powerup_.get()) : 0;
    const bool active = remaining > 0;
    activeBar->gameObject()->SetActive(active);
    if (!active) {
        // Forgetting the span lets the next run start with a full bar even if it is shorter than
        // this one.
        activeSpan = 0;
        return;
    }
    // A second activation lengthens the run: the bar fills up again.
    if (remaining > activeSpan) activeSpan = remaining;
    // With a span of 10 and 4 left the bar is 0.4 full; if the time left then jumps to 12, the
    // span becomes 12 and the bar is full. The span is above 0 here because remaining is.
    activeBar->SetFillAmount(remaining / activeSpan);
}
