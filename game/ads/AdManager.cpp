/*
 * Starts the ad SDK and plays rewarded videos, turning the SDK's events into a success or a
 * failure action. An SDK is set first, then Initialise starts it, and videos become available once
 * its callback reports success. The SDK pointer and the initialised flag are shared by the whole
 * class rather than held per object.
 */
#include "game/ads/AdManager.h"

#include <memory>

#include "engine/core/Log.h"

namespace {
const char* EventName(platform::RewardedVideoEvent kind) {
    switch (kind) {
        case platform::RewardedVideoEvent::Opened:
            return "Opened";
        case platform::RewardedVideoEvent::Closed:
            return "Closed";
        case platform::RewardedVideoEvent::RewardEarned:
            return "RewardEarned";
        case platform::RewardedVideoEvent::Error:
            return "Error";
    }
    // Reached for a value outside the listed kinds.
    return "Unknown";
}
}  // namespace

void AdManager::SetSdk(platform::IAdSdk* sdk) {
    sdk_ = sdk;
    // The new SDK has not been started yet, so readiness has to be earned again through
    // Initialise.
    isInitialised_ = false;
}

bool AdManager::IsRewardAdReady() {
    // The SDK is asked even before its start has been answered: asking is what keeps it running in a new
    // engine (a headless run makes one per game).
    return sdk_ && sdk_->IsRewardedVideoLoaded() && isInitialised_;
}

void AdManager::Initialise() {
    // The flag is set on success, so a call after a failed start tries again.
    if (isInitialised_) return;
    InitialiseAds();
}

void AdManager::InitialiseAds() {
    if (!sdk_) {
        engine::Log::Warning("AdManager: no ad SDK is set up; rewarded videos stay unavailable");
        return;
    }
    sdk_->SetPrivacyFlags(
        {.personalisedConsent = false, .underAgeOfConsent = false, .refusesSaleOfData = false});
    // Remembers which SDK this start belongs to, so a late answer from a replaced one cannot mark
    // its successor as initialised.
    platform::IAdSdk* asked = sdk_;
    sdk_->SetInitialisationCallback([asked](bool success, const platform::AdError& error) {
        if (asked != sdk_) return;  // an SDK that was replaced meanwhile
        if (!success) {
            engine::Log::Error("AdManager: the ad SDK did not initialise: " + error.message);
            return;
        }
        // Set before the event, so listeners that check IsRewardAdReady already see the start as
        // done.
        isInitialised_ = true;
        OnInitialise.Invoke();
    });
    sdk_->StartInitialisation();
}

void AdManager::ShowVideoReward(std::function<void()> successAction,
                                std::function<void(const std::string&)> failAction) {
    // Returns without calling either action, so a caller that needs an answer should check
    // IsRewardAdReady first.
    if (!IsRewardAdReady()) return;
    sdk_->ShowRewardedVideo();
    RewaredVideoDelegates(std::move(successAction), std::move(failAction));
}

void AdManager::RewaredVideoDelegates(std::function<void()> successAction,
                                      std::function<void(const std::string&)> failAction) {
    if (!sdk_) return;
    // One video pays once, whatever the SDK reports after its first reward.
    auto paid = std::make_shared<bool>(false);
    // The paid flag is held by shared pointer because std::function may copy this callback; all
    // copies then see the same flag. Each call makes a new flag, so the next video can pay again.
    sdk_->SetRewardedVideoCallback([successAction = std::move(successAction),
                                    failAction = std::move(failAction),
                                    paid](platform::RewardedVideoEvent kind, const platform::AdError& error) {
        engine::Log::Info(std::string("AdManager: rewarded video event ") + EventName(kind));
        engine::Log::Info("AdManager: " +
                          (error.message.empty() ? std::string("(no error)") : error.message));
        switch (kind) {
            case platform::RewardedVideoEvent::Opened:
                engine::Log::Info("AdManager: the rewarded video is showing");
                break;
            // Closing neither pays nor fails: the reward hangs on RewardEarned alone, whether that
            // comes before or after the close.
            case platform::RewardedVideoEvent::Closed:
                engine::Log::Info("AdManager: the rewarded video was closed");
                break;
            case platform::RewardedVideoEvent::RewardEarned:
                if (*paid) {
                    engine::Log::Warning("AdManager: a second reward for the same video; not granted again");
                    break;
                }
                *paid = true;
                // The flag is already set here, so a reward event raised from within successAction
                // is refused too.
                engine::Log::Info("AdManager: the reward is to be granted");
                if (successAction) successAction();
                break;
            // Leaves the paid flag alone, so an error neither uses up the reward nor takes back
            // one already granted.
            case platform::RewardedVideoEvent::Error:
                engine::Log::Info("AdManager: the rewarded video failed: " + error.message);
                if (failAction) failAction(error.message);
                break;
        }
    });
}
