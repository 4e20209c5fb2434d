#pragma once
#include <functional>
#include <memory>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class Tween;

// The game's grip on a tween. Copyable; once the tween has completed, been stopped or dropped it
// reads as inactive and every operation on it does nothing. Settings return the handle so they chain:
//   tweens.Value(0, 1, 0.5f, fade).SetDelay(0.2f).SetEase(Ease::Out());
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle SetDelay(float seconds) const;
    // The eased value is curve->Evaluate(fraction), unclamped, so back and spring curves overshoot.
    // Linear by default; null also means linear.
    TweenHandle SetEase(std::shared_ptr<const AnimationCurve> curve) const;
    // An endless loop restarts from its start value each round and never completes on its own.
    TweenHandle SetLoop(bool endless) const;
    // Paced by unscaled real time, so pausing or slowing the game does not hold it back.
    TweenHandle SetRealTime(bool realTime) const;
    // Called after each update with the completed fraction (not eased).
    TweenHandle SetOnUpdate(std::function<void(float fraction)> onUpdate) const;
    TweenHandle SetOnComplete(std::function<void()> onComplete) const;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // 0 until the delay is over, then elapsed / duration in [0, 1]. Keeps its last value once the
    // tween is over (1 after it completed).
    float CompletedFraction() const;

    // Removes the tween where it is: no more updates, no completion.
    void Stop() const;
    // Jumps to the end value, reports it, completes and removes the tween; also ends an endless loop.
    void Finish() const;

private:
    friend class TweenManager;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

    std::shared_ptr<Tween> tween_;
};

}  // namespace engine
