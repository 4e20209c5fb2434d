/*
 * Simulates rewarded videos on a clock that moves only in Advance, which the pump calls once per
 * frame. Calls from the game change state at once but queue their reports in waiting_; the next
 * Advance runs that queue, then moves the clock and checks the two deadlines. The cycle is load,
 * show, end, load again: ShowRewardedVideo uses up the loaded video, and its end or failure
 * schedules the next load. StartInitialisation has to come first, because the first load is
 * scheduled by its queued answer.
 */
#include "platform/ads/LocalAdSdk.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform {
namespace {

const char* YesNo(bool b) {
    return b ? "true" : "false";
}

std::string Seconds(double s) {
    // to_string gives six decimals: 5 becomes "5.000000", then "5.", then "5 s", while 0.5 ends as
    // "0.5 s". The point stops the stripping, so 10 keeps its zero.
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + " s";
}

// Hands each frame's real time to the SDK; kept across scene loads, one per engine.
class AdSdkPump final : public engine::Behaviour {
public:
    // Refers to the SDK's pointer holder, not to the SDK, so a pump that outlives the SDK finds it
    // expired and does nothing.
    std::weak_ptr<LocalAdSdk*> sdk;

protected:
    void Update() override {
        if (auto alive = sdk.lock()) (*alive)->Advance(engine::Time::unscaledDeltaTime());
    }
};

}  // namespace

LocalAdSdk::LocalAdSdk(AdSdkSettings settings, uint64_t seed)
    : settings_(settings), random_(seed), self_(std::make_shared<LocalAdSdk*>(this)) {}

LocalAdSdk::~LocalAdSdk() {
    // Runs before any member is destroyed, so the pump and a late player report already find the
    // SDK gone.
    self_.reset();
}

void LocalAdSdk::EnsurePump() const {
    if (pump_) return;
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    // Without an engine there are no frames to count; a later call tries again.
    if (!engine) return;
    auto* pump = engine->keptScene().CreateObject("AdSdk")->AddComponent<AdSdkPump>();
    pump->sdk = self_;
    pump_ = pump;
}

void LocalAdSdk::SetPrivacyFlags(const AdPrivacyFlags& flags) {
    engine::Log::Info(std::string("LocalAdSdk: privacy flags: consent to personalised ads ") +
                      YesNo(flags.personalisedConsent) + ", under the age of consent " +
                      YesNo(flags.underAgeOfConsent) + ", refuses the sale of personal data " +
                      YesNo(flags.refusesSaleOfData) + " (kept here; nothing is sent anywhere)");
}

void LocalAdSdk::SetInitialisationCallback(std::function<void(bool, const AdError&)> callback) {
    initCallback_ = std::move(callback);
}

void LocalAdSdk::StartInitialisation() {
    if (initialising_ || initialised_) return;
    initialising_ = true;
    EnsurePump();
    engine::Log::Info(
        "LocalAdSdk: initialising (no ad network is contacted; videos are the game's own adverts)");
    Deliver([this] {
        initialising_ = false;
        initialised_ = true;
        ScheduleLoad();
        if (initCallback_) initCallback_(true, {});
    });
}

void LocalAdSdk::Deliver(std::function<void()> report) {
    waiting_.push_back(std::move(report));
}

bool LocalAdSdk::IsRewardedVideoLoaded() const {
    EnsurePump();
    return loaded_;
}

void LocalAdSdk::ScheduleLoad() {
    loadAt_ = now_ + settings_.seconds;
}

void LocalAdSdk::Advance(double realSeconds) {
    // What was said before this frame is answered now; what the answers cause waits for the next frame.
    std::vector<std::function<void()>> answers;
    answers.swap(waiting_);
    // A local copy, because the members cannot be read once an answer has destroyed the SDK. The
    // list of answers is local for the same reason.
    std::weak_ptr<LocalAdSdk*> self = self_;
    for (auto& answer : answers) {
        answer();
        if (self.expired()) return;  // an answer took the SDK away
    }
    now_ += realSeconds;
    if (loadAt_ >= 0 && now_ >= loadAt_ && !showing_) {
        loadAt_ = -1;
        // The test against 0 keeps a fill of 0 from loading even if the draw is exactly 0; with
        // 0.8, draws up to 0.8 load a video.
        if (settings_.fill > 0 && random_.value() <= settings_.fill) {
            loaded_ = true;
            engine::Log::Info("LocalAdSdk: a rewarded video is loaded");
        } else {
            engine::Log::Info("LocalAdSdk: no rewarded video to load (fill " +
                              std::to_string(settings_.fill) + "); trying again in " +
                              Seconds(settings_.seconds));
            ScheduleLoad();
        }
    }
    // An instant video has the current time as its deadline, so it can end in the same Advance
    // whose answer asked for it. Its reports still wait for the next one, queued behind Opened.
    if (videoEndsAt_ >= 0 && now_ >= videoEndsAt_) {
        videoEndsAt_ = -1;
        EndVideo(show_, true);
    }
}

void LocalAdSdk::Post(RewardedVideoEvent kind, std::string message) {
    Deliver([this, kind, message = std::move(message)] {
        if (videoCallback_) videoCallback_(kind, AdError{message});
    });
}

void LocalAdSdk::ShowRewardedVideo() {
    EnsurePump();
    if (!loaded_ || showing_) {
        engine::Log::Warning("LocalAdSdk: asked to show a rewarded video with none loaded");
        Post(RewardedVideoEvent::Error, "No rewarded video is loaded");
        return;
    }
    loaded_ = false;
    showing_ = true;
    const uint64_t show = ++show_;
    engine::Log::Info("LocalAdSdk: showing a rewarded video (default placement)");
    Post(RewardedVideoEvent::Opened);
    // Opened is already queued, so a video that fails reports Opened and then Error, with no
    // Closed.
    if (settings_.fail > 0 && random_.value() <= settings_.fail) {
        engine::Log::Info("LocalAdSdk: the rewarded video failed to play");
        showing_ = false;
        Post(RewardedVideoEvent::Error, "The video could not be played");
        ScheduleLoad();
        return;
    }
    const float length = settings_.instant ? 0.f : settings_.videoSeconds;
    if (!player_) {
        videoEndsAt_ = now_ + length;
        return;
    }
    std::weak_ptr<LocalAdSdk*> self = self_;
    player_(length, [self, show](bool watchedToEnd) {
        if (auto alive = self.lock()) (*alive)->EndVideo(show, watchedToEnd);
    });
}

void LocalAdSdk::EndVideo(uint64_t show, bool watchedToEnd) {
    // A player that reports twice, or late for a video already over, changes nothing.
    if (!showing_ || show != show_) return;
    showing_ = false;
    engine::Log::Info(watchedToEnd ? "LocalAdSdk: the rewarded video was watched to the end"
                                   : "LocalAdSdk: the rewarded video was closed early");
    // The reward is queued ahead of Closed, so the game has heard of it by the time it learns that
    // the video is over.
    if (watchedToEnd) Post(RewardedVideoEvent::RewardEarned);
    Post(RewardedVideoEvent::Closed);
    ScheduleLoad();
}

void LocalAdSdk::SetRewardedVideoCallback(std::function<void(RewardedVideoEvent, const AdError&)> callback) {
    videoCallback_ = std::move(callback);
}

}  // namespace platform
