#include "app/AutoplayBot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/PowerupButton.h"
#include "game/rules/PowerupBase.h"
#include "game/stacking/PartSpawner.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"
#include "game/stacking/WindManager.h"

namespace {
// Tapping waits this long at most for a good moment, then takes the next best one.
constexpr float kPatience = 4.0f;

float TopMiddle(const SandwichStackPart& top) {
    bool any = false;
    engine::Bounds all;
    for (engine::Collider2D* c : top.gameObject()->GetComponents<engine::Collider2D>()) {
        if (!any) all = c->bounds();
        else all.Encapsulate(c->bounds());
        any = true;
    }
    return any ? all.center.x : top.transform()->position().x;
}
}  // namespace

AutoplayBot::AutoplayBot(float skill, uint64_t seed) : skill_(skill), rng_(seed ^ 0xB07B07B07ull) {}

engine::Vector2 AutoplayBot::TapPoint() const {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.4f};
}

bool AutoplayBot::FindGame() {
    if (spawner_ && stack_) return true;
    for (engine::GameObject* o : engine::Engine::Current().activeScene().AllObjects()) {
        if (auto* s = o->GetComponent<PartSpawner>()) spawner_ = s;
        if (auto* s = o->GetComponent<SandwichStack>()) stack_ = s;
        if (auto* w = o->GetComponent<WindManager>()) windy_ = windy_ || w->windStrength != 0;
    }
    return spawner_ && stack_;
}

void AutoplayBot::NewPart() {
    std::normal_distribution<float> aim(0.f, 1.f);
    std::uniform_real_distribution<float> delay(0.f, 1.f);
    const float clumsiness = 1.f - skill_;
    aimOffset_ = std::clamp(aim(rng_) * clumsiness * 0.45f, -0.9f, 0.9f);
    // Even a perfect player's finger is a few milliseconds early or late; on a fast swing that is a miss.
    timingError_ = std::clamp(aim(rng_) * (0.012f + clumsiness * 0.05f), -0.15f, 0.15f);
    reaction_ = 0.15f + clumsiness * delay(rng_) * 0.6f;
    partSeenAt_ = engine::Time::time();
}

void AutoplayBot::Poll(engine::InputFrame& frame) {
    if (fingerDown_) {  // a tap is a press and a release one frame later
        frame.touches.push_back({0, fingerAt_, {}, engine::TouchPhase::Ended});
        fingerDown_ = false;
        return;
    }
    if (!playing_ || !FindGame()) return;
    WatchDrift();
    SandwichStackPart* part = spawner_->ActivePart();
    if (!part) {
        if (usePowerups_) PressPowerup(frame);
        return;
    }
    if (part->id() != currentPart_) {
        currentPart_ = part->id();
        swingSpeed_ = 0;
        NewPart();
    }
    const float now = engine::Time::time();
    if (now - partSeenAt_ < reaction_) return;

    // Pressed now, the tap lands next frame and drops the part where its swing is then; the part falls
    // straight down from there.
    const float dt = engine::Time::deltaTime();
    const SandwichStackPart* top = stack_->GetTopSandwich();
    if (!top || dt <= 0) return;
    // The middle of the top part's extent, which is where a tilted part offers its support.
    const float target = TopMiddle(*top) - drift_ + aimOffset_;
    const float xNext = spawner_->SwingXAt(now + dt - timingError_);
    const float xAfter = spawner_->SwingXAt(now + 2 * dt - timingError_);
    const float errorNext = std::fabs(xNext - target), errorAfter = std::fabs(xAfter - target);
    // A fast swing moves further than the aim between two frames; the nearest frame is the best there is.
    swingSpeed_ = std::max(swingSpeed_, std::fabs(xAfter - xNext) / dt);
    const float tolerance = 0.04f + (1.f - skill_) * 0.3f + 0.6f * std::fabs(xAfter - xNext);
    const bool bestMoment = errorNext <= errorAfter;
    const bool impatient = now - partSeenAt_ > kPatience;
    if (bestMoment && (errorNext < tolerance || impatient)) {
        Press(frame, TapPoint());
        if (windy_) {
            falling_ = part;
            releaseSeen_ = false;
        }
    }
}

void AutoplayBot::WatchDrift() {
    if (!falling_) return;
    SandwichStackPart* part = falling_.get();
    if (spawner_->ActivePart() == part) return;  // the tap has not released it yet
    const float x = part->transform()->position().x;
    if (!releaseSeen_) {
        releasedX_ = x;
        releaseSeen_ = true;
        return;
    }
    const SandwichStackPart* top = stack_->GetTopSandwich();
    const bool reachedTop = part->Landed() || (top && part->transform()->position().y < top->Height());
    if (!reachedTop) return;
    const float drifted = x - releasedX_;
    drift_ = driftSeen_ ? (drift_ + drifted) / 2 : drifted;
    driftSeen_ = true;
    falling_ = nullptr;
}

void AutoplayBot::Press(engine::InputFrame& frame, engine::Vector2 at) {
    frame.touches.push_back({0, at, {}, engine::TouchPhase::Began});
    fingerAt_ = at;
    fingerDown_ = true;
}

void AutoplayBot::PressPowerup(engine::InputFrame& frame) {
    PowerupButton* button = powerups_.Choose(*stack_, swingSpeed_, engine::Time::time());
    if (!button) return;
    const auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    if (rect) Press(frame, rect->rect().center());
}
