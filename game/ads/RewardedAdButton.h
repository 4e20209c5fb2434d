#pragma once
#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace Velmora::Ads {

using RewardAdEvent = engine::CallbackList<>;
using ErrorEvent = engine::DesignerEvent<std::string>;

// A button that offers a rewarded video: disabled until a video is loaded and the cooldown since the last
// one has passed; a click shows the video, and its outcome is raised as onRewardEvent or onErrorEvent.
// Needs a Button on the same object.
class RewardedAdButton : public engine::Behaviour {
public:
    float cooldown = 60;
    engine::Ref<engine::TextLabel> remainingCooldownText;
    engine::DesignerEvent<> onRewardEvent;
    engine::DesignerEvent<> onEnableEvent;
    ErrorEvent onErrorEvent;
    // Raised when the button becomes usable.
    RewardAdEvent OnAdReady;

    // Off cooldown and a video is loaded.
    bool IsReady() const;
    // The click handler.
    void ShowAd();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsOnCooldown() const;
    void Ad_OnUserEarnedReward();
    void Ad_OnAdFailedToLoad(const std::string& error);
    engine::Task Cooldown();
    engine::Task WaitForAdLoad();
    void StartCooldown();
    // The button runs one of its two tasks at a time: a new one replaces the one running.
    void Run(engine::Task task);
    void SetInteractable(bool interactable);

    engine::Ref<engine::Button> button;
    // Real time, in seconds (the cooldown is not stopped by pausing and is not stored).
    double lastAdTime = -std::numeric_limits<double>::infinity();
    engine::ListenerId clickListener_ = 0;
    engine::TaskId task_ = 0;
};

}  // namespace Velmora::Ads
