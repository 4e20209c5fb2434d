#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "platform/ads/AdSdkSettings.h"
#include "platform/ads/IAdSdk.h"

namespace platform {

// Shows a video and says, once, whether the player watched it to the end (true) or closed it early.
using RewardedVideoPlayer = std::function<void(float seconds, std::function<void(bool watchedToEnd)> done)>;

// The ad SDK of this desktop game: no ad network, nothing sent anywhere. It logs what a real SDK would be
// told, "loads" a video some seconds after it starts and after each video (found with the fill chance),
// and plays it through the player it is given (the window's overlay) or, without one, lets it run its
// length by itself. Time is real time, counted from the frames of whichever engine is running.
class LocalAdSdk final : public IAdSdk {
public:
    explicit LocalAdSdk(AdSdkSettings settings = {}, uint64_t seed = 0);
    ~LocalAdSdk() override;
    LocalAdSdk(const LocalAdSdk&) = delete;
    LocalAdSdk& operator=(const LocalAdSdk&) = delete;

    void SetVideoPlayer(RewardedVideoPlayer player) { player_ = std::move(player); }
    const AdSdkSettings& settings() const { return settings_; }

    void SetPrivacyFlags(const AdPrivacyFlags& flags) override;
    void SetInitialisationCallback(std::function<void(bool, const AdError&)> callback) override;
    void StartInitialisation() override;
    bool IsRewardedVideoLoaded() const override;
    void ShowRewardedVideo() override;
    void SetRewardedVideoCallback(std::function<void(RewardedVideoEvent, const AdError&)> callback) override;

    bool IsShowing() const { return showing_; }
    // Starts counting the frames of the engine now running (each run makes its engine after the SDK; a
    // headless run makes one per game). The SDK's own calls do it too.
    void Attach() const { EnsurePump(); }
    // Moves the SDK's clock on; its frame pump calls this with each frame's real time.
    void Advance(double realSeconds);

private:
    void EnsurePump() const;
    // Reports reach the game at the next frame's Advance, never inside the call that caused them.
    void Deliver(std::function<void()> report);
    void Post(RewardedVideoEvent kind, std::string message = {});
    void EndVideo(uint64_t show, bool watchedToEnd);
    void ScheduleLoad();

    AdSdkSettings settings_;
    engine::RandomStream random_;
    RewardedVideoPlayer player_;
    std::function<void(bool, const AdError&)> initCallback_;
    std::function<void(RewardedVideoEvent, const AdError&)> videoCallback_;
    bool initialising_ = false, initialised_ = false;
    bool loaded_ = false, showing_ = false;
    double now_ = 0;           // real seconds this SDK has seen
    double loadAt_ = -1;       // when the next load ends; negative while none is under way
    double videoEndsAt_ = -1;  // for a video that plays itself out
    uint64_t show_ = 0;        // the current video, so each one ends once
    std::vector<std::function<void()>> waiting_;
    std::shared_ptr<LocalAdSdk*> self_;  // the pump's way to this SDK; gone with it
    mutable engine::Ref<engine::Behaviour> pump_;
};

}  // namespace platform
