#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/ads/RewardedAdButton.h"
#include "game/economy/CurrencyPurchaseObject.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

// One possible offer: so many tokens of one powerup, with its picture.
struct PowerUpWrapper {
    std::shared_ptr<CurrencyPurchaseObject> powerUp;
    std::string powerUpSprite;
    int32_t powerUpAmount = 1;
};

// Beside a rewarded-video button, offers a few powerup tokens picked at random from `powerUps`; shows the
// offer only while the video can be watched, pays it when the video was watched, then picks again.
class RewardedPowerUpAd : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> amountText;
    engine::Ref<engine::Image> icon;
    engine::Ref<Velmora::Ads::RewardedAdButton> rewardedAdButton;
    std::vector<PowerUpWrapper> powerUps;

    void ChangeReward();
    // Wired to the button's onRewardEvent.
    void GiveReward();
    void RewardedAdButton_OnAdReady();

    const PowerUpWrapper* currentOffer() const { return hasOffer_ ? &currentPowerUp : nullptr; }
    // The offers' own random stream, apart from the game's, so an offer never changes how a seeded game
    // plays.
    static void Seed(uint64_t seed) { random_.InitState(seed); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Show(bool visible);

    PowerUpWrapper currentPowerUp;
    bool hasOffer_ = false;
    engine::ListenerId readyListener_ = 0;
    static inline engine::RandomStream random_{0x0ffe5};
};
