/*
 * Takes a button through cooldown, waiting for a video and ready, with a single coroutine slot,
 * task_. Enabling picks the state from the cooldown and from AdManager. A click hands two
 * callbacks to AdManager; success and failure both lead to StartCooldown, whose task ends by
 * waiting for the next video and enabling the button again.
 */
#include "game/ads/RewardedAdButton.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdManager.h"

namespace Velmora::Ads {
namespace {
double Now() {
    return engine::Time::unscaledTimeAsDouble();
}
}  // namespace

void RewardedAdButton::Awake() {
    button = gameObject()->GetComponent<engine::Button>();
    if (!button) engine::Log::Error("(Velmora/RewardedAdButton): '" + gameObject()->name + "' has no Button");
}

void RewardedAdButton::OnEnable() {
    if (button) clickListener_ = button->onClick.AddListener([this] { ShowAd(); }, this);
    // Raised before the state is chosen, so a listener's change to cooldown already counts in the
    // tests below.
    onEnableEvent.Invoke();
    if (IsOnCooldown()) {
        Run(Cooldown());
    } else if (!AdManager::IsRewardAdReady()) {
        Run(WaitForAdLoad());
    } else {
        SetInteractable(true);
        OnAdReady.Invoke();
    }
}

void RewardedAdButton::OnDisable() {
    if (button) button->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
    StopCoroutine(task_);
    task_ = 0;
}

bool RewardedAdButton::IsOnCooldown() const {
    // lastAdTime starts at minus infinity, and adding the cooldown leaves it there, so a button
    // that has had no outcome yet is not on cooldown.
    return lastAdTime + static_cast<double>(cooldown) > Now();
}

bool RewardedAdButton::IsReady() const {
    return !IsOnCooldown() && AdManager::IsRewardAdReady();
}

void RewardedAdButton::ShowAd() {
    // The outcome may come after this button has gone with its scene.
    engine::Ref<RewardedAdButton> self = this;
    AdManager::ShowVideoReward(
        [self] {
            if (self) self->Ad_OnUserEarnedReward();
        },
        [self](const std::string& error) {
            if (self) self->Ad_OnAdFailedToLoad(error);
        });
}

void RewardedAdButton::Ad_OnUserEarnedReward() {
    StartCooldown();
    onRewardEvent.Invoke();
}

void RewardedAdButton::Ad_OnAdFailedToLoad(const std::string& error) {
    engine::Log::Warning("(Velmora/RewardedAdButton): Rewarded Ad failed to load with message: " + error);
    onErrorEvent.Invoke(error);
    // A failure costs the same cooldown as a watched video, so the player cannot retry at once.
    StartCooldown();
}

void RewardedAdButton::StartCooldown() {
    if (gameObject()->activeInHierarchy())
        Run(Cooldown());
    else
        lastAdTime = Now();  // hidden: nothing to count down on screen, but the cooldown starts now
}

void RewardedAdButton::Run(engine::Task task) {
    StopCoroutine(task_);
    task_ = 0;
    // A listener of onEnableEvent may have hidden the button; its next enable starts what it needs.
    if (gameObject()->activeInHierarchy()) task_ = StartCoroutine(std::move(task));
}

void RewardedAdButton::SetInteractable(bool interactable) {
    if (button) button->interactable = interactable;
}

engine::Task RewardedAdButton::Cooldown() {
    lastAdTime = Now();
    SetInteractable(false);
    const double endTime = lastAdTime + static_cast<double>(cooldown);
    while (IsOnCooldown()) {
        co_await engine::WaitForEndOfFrame{};
        // The last pass may find the end just behind it; truncating towards zero turns -0.01 into
        // 0, so no negative number is shown. With 75.4 seconds left the text is 15.
        const double remaining = endTime - Now();
        if (remainingCooldownText) {
            // The seconds field of the time left: minutes are not shown.
            const auto seconds = static_cast<long long>(std::trunc(remaining)) % 60;
            remainingCooldownText->text = std::to_string(seconds);
        }
    }
    // Awaited here instead of being started through Run, so the wait still belongs to task_.
    co_await WaitForAdLoad();
}

engine::Task RewardedAdButton::WaitForAdLoad() {
    // The loop polls once per real second, so the button can lag a finished load by about that
    // long; with a video already loaded it does not wait at all.
    SetInteractable(false);
    while (!AdManager::IsRewardAdReady()) co_await engine::WaitForSecondsRealtime{1};
    SetInteractable(true);
    OnAdReady.Invoke();
}

}  // namespace Velmora::Ads
