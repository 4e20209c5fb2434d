#pragma once
#include <functional>
#include <string>

#include "engine/core/Events.h"
#include "platform/ads/IAdSdk.h"

using AdManagerInitialise = engine::CallbackList<>;

// Stands between the game and the ad SDK: starts it once, with no personalised ads, and shows rewarded
// videos on request. Nothing starts it until the player has accepted the terms.
class AdManager {
public:
    AdManager() = delete;

    // True once the SDK has reported a successful start; never reset.
    static bool IsInitialised() { return isInitialised_; }
    static inline AdManagerInitialise OnInitialise;
    // Whether the SDK has a rewarded video loaded (false with no SDK or before the start).
    static bool IsRewardAdReady();

    // Starts the SDK unless it has started already; a failed start may be tried again.
    static void Initialise();
    // With a video loaded, shows it and routes its outcome to these actions; with none, does nothing.
    static void ShowVideoReward(std::function<void()> successAction,
                                std::function<void(const std::string&)> failAction);
    static void RewaredVideoDelegates(std::function<void()> successAction,
                                      std::function<void(const std::string&)> failAction);

    // The SDK the game talks to; null takes it away and forgets the start (tests, the end of a run).
    static void SetSdk(platform::IAdSdk* sdk);

private:
    static void InitialiseAds();

    static inline platform::IAdSdk* sdk_ = nullptr;
    static inline bool isInitialised_ = false;
};
