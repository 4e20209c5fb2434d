#pragma once
#include <functional>
#include <string>

namespace platform {

// What the player agreed to about advertising, handed to the SDK before it starts.
struct AdPrivacyFlags {
    bool personalisedConsent = false;
    bool underAgeOfConsent = false;
    bool refusesSaleOfData = false;
};

enum class RewardedVideoEvent { Opened, Closed, RewardEarned, Error };

struct AdError {
    std::string message;
};

// The operations the game needs from an ad SDK for rewarded videos. Every callback arrives on the main
// thread in a later frame than the call that caused it, never inside it.
class IAdSdk {
public:
    virtual ~IAdSdk() = default;

    virtual void SetPrivacyFlags(const AdPrivacyFlags& flags) = 0;
    virtual void SetInitialisationCallback(
        std::function<void(bool success, const AdError& error)> callback) = 0;
    virtual void StartInitialisation() = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual void ShowRewardedVideo() = 0;
    // The SDK holds one: registering a new callback replaces the old.
    virtual void SetRewardedVideoCallback(
        std::function<void(RewardedVideoEvent, const AdError&)> callback) = 0;
};

}  // namespace platform
