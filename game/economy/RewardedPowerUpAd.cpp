/*
 * Holds one randomly drawn offer and shows its icon and amount when the linked video is ready.
 * Start draws the first offer; GiveReward pays the current one and draws the next.
 */
#include "game/economy/RewardedPowerUpAd.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

void RewardedPowerUpAd::OnEnable() {
    if (!rewardedAdButton) return;
    readyListener_ = rewardedAdButton->OnAdReady.Add([this] { RewardedAdButton_OnAdReady(); }, this);
    // A video that became ready while this was disabled was not heard here, so the state is read
    // once now.
    Show(rewardedAdButton->IsReady());
}

void RewardedPowerUpAd::OnDisable() {
    if (rewardedAdButton) rewardedAdButton->OnAdReady.Remove(readyListener_);
    readyListener_ = 0;
}

void RewardedPowerUpAd::Start() {
    ChangeReward();
}

void RewardedPowerUpAd::RewardedAdButton_OnAdReady() {
    // The offer appears as soon as it can be watched, not only at the next enable.
    if (hasOffer_) Show(true);
}

void RewardedPowerUpAd::ChangeReward() {
    if (powerUps.empty()) {
        engine::Log::Error("RewardedPowerUpAd: '" + gameObject()->name +
                           "' has no offers; nothing is offered");
        hasOffer_ = false;
        Show(false);
        return;
    }
    currentPowerUp = powerUps[static_cast<size_t>(random_.Range(0, static_cast<int>(powerUps.size())))];
    hasOffer_ = true;
    // Without a linked button there is no readiness to wait for, so the offer shows at once.
    Show(rewardedAdButton ? rewardedAdButton->IsReady() : true);
    if (icon) icon->picture = currentPowerUp.powerUpSprite;
    if (amountText) amountText->text = std::to_string(currentPowerUp.powerUpAmount);
}

void RewardedPowerUpAd::GiveReward() {
    if (!hasOffer_ || !currentPowerUp.powerUp) {
        engine::Log::Error("RewardedPowerUpAd: a video was watched with no offer to pay");
        return;
    }
    // Pay before drawing again: ChangeReward overwrites currentPowerUp, and the player must get
    // the offer that was shown.
    currentPowerUp.powerUp->AddCurrency(currentPowerUp.powerUpAmount);
    ChangeReward();
}

void RewardedPowerUpAd::Show(bool visible) {
    if (icon) icon->gameObject()->SetActive(visible);
    if (amountText) amountText->gameObject()->SetActive(visible);
}
