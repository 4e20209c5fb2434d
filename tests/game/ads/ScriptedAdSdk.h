#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/IAdSdk.h"

namespace adtest {

// An ad SDK that does what the test says, when it says: it answers the start, loads and sends video events
// only on request, and remembers what it was told.
class ScriptedAdSdk final : public platform::IAdSdk {
public:
    std::vector<platform::AdPrivacyFlags> flags;
    int starts = 0, shows = 0;
    bool loaded = false;

    void SetPrivacyFlags(const platform::AdPrivacyFlags& f) override { flags.push_back(f); }
    void SetInitialisationCallback(std::function<void(bool, const platform::AdError&)> cb) override {
        init_ = std::move(cb);
    }
    void StartInitialisation() override { ++starts; }
    bool IsRewardedVideoLoaded() const override { return loaded; }
    void ShowRewardedVideo() override {
        ++shows;
        loaded = false;
    }
    void SetRewardedVideoCallback(
        std::function<void(platform::RewardedVideoEvent, const platform::AdError&)> cb) override {
        video_ = std::move(cb);
    }

    void AnswerStart(bool success, std::string error = {}) { init_(success, {std::move(error)}); }
    void Send(platform::RewardedVideoEvent kind, std::string message = {}) {
        if (video_) video_(kind, {std::move(message)});
    }
    // The usual end of a video watched to the end.
    void WatchToEnd() {
        Send(platform::RewardedVideoEvent::Opened);
        Send(platform::RewardedVideoEvent::RewardEarned);
        Send(platform::RewardedVideoEvent::Closed);
    }

private:
    std::function<void(bool, const platform::AdError&)> init_;
    std::function<void(platform::RewardedVideoEvent, const platform::AdError&)> video_;
};

}  // namespace adtest
