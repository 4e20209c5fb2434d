/*
 * Counts the videos that reach their reward and, on the end panel, plays one to continue the game.
 * The constructor subscribes to the scene's rewarded buttons. WatchToContinue runs engine frames
 * itself, first until the button is ready and then until the timer is no longer expired, and both
 * waits share one frame budget.
 */
#include "app/BotVideos.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/ads/RewardedAdButton.h"
#include "game/rules/GameTimer.h"

namespace {
// A video loads some seconds after the panel asks for one and plays some more; none takes this long.
constexpr int kMaxWaitFrames = 60 * 120;

Velmora::Ads::RewardedAdButton* ContinueButton(engine::Engine& engine) {
    for (engine::GameObject* o : engine.activeScene().AllObjects())
        if (o->name == "ContinueVideoButton") return o->GetComponent<Velmora::Ads::RewardedAdButton>();
    return nullptr;
}
}  // namespace

BotVideos::BotVideos() {
    for (engine::GameObject* o : engine::Engine::Current().activeScene().AllObjects())
        if (auto* button = o->GetComponent<Velmora::Ads::RewardedAdButton>())
            listeners_.push_back(button->onRewardEvent.Listen([this] { ++watched_; }));
}

bool BotVideos::WatchToContinue(engine::Engine& engine) {
    // Held as Refs because the frames run below may destroy either object, so both are tested
    // again before use.
    engine::Ref<Velmora::Ads::RewardedAdButton> button = ContinueButton(engine);
    engine::Ref<GameTimer> timer = GameTimer::Instance;
    if (!button || !timer) return false;
    int frames = 0;
    for (;
         frames < kMaxWaitFrames && button && button->gameObject()->activeInHierarchy() && !button->IsReady();
         ++frames)
        engine.Frame();
    if (!button || !button->IsReady()) return false;
    bool failed = false;
    // Connected before ShowAd, so an error raised during that call is caught too.
    engine::ScopedListener failure =
        button->onErrorEvent.Listen([&failed](const std::string&) { failed = true; });
    button->ShowAd();
    for (; frames < kMaxWaitFrames && !failed && timer && timer->TimeExpired(); ++frames) engine.Frame();
    return timer && !timer->TimeExpired();
}
