#pragma once
#include <functional>
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"

namespace engine {

// One running tween: its timing, ease and callbacks. Game code reaches it through a TweenHandle;
// only the TweenManager creates and advances it.
class Tween {
public:
    // Applies an eased value (0 at the start, 1 at the end, beyond either for overshooting eases).
    using Applier = std::function<void(float eased)>;
    // Called once, when the delay is over, so a tween can read its start value at that moment.
    using Starter = std::function<Applier()>;

    // A tween with an owner dies with it: once the owner is destroyed it is dropped before its next step,
    // without a word, so its callbacks never run on an object that is gone. Null: it lives to its end.
    Tween(const Object* owner, float duration, Starter starter);

    void SetDelay(float seconds) { delay_ = seconds; }
    // Null falls back to the linear ease.
    void SetEase(std::shared_ptr<const AnimationCurve> curve);
    void SetLoop(bool endless) { loop_ = endless; }
    void SetRealTime(bool realTime) { realTime_ = realTime; }
    void SetOnUpdate(std::function<void(float fraction)> onUpdate) { onUpdate_ = std::move(onUpdate); }
    void SetOnComplete(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }

    bool IsActive() const { return state_ != State::Dead; }
    // 0 until the delay is over, then elapsed / duration in [0, 1]; within the current round for a loop.
    float CompletedFraction() const { return fraction_; }

    // Moves the tween on by the delta of its own pacing.
    void Advance(float gameDelta, float realDelta);
    void Stop() { state_ = State::Dead; }
    // Jumps to the end and completes, loop or not.
    void Finish();
    // Lets go of the callbacks and whatever they hold; only safe once none of them is running.
    void Release();

private:
    enum class State { Waiting, Running, Finishing, Dead };

    bool StillWanted();
    void Begin();
    void Apply(float fraction);
    void Complete();

    float duration_;
    float delay_ = 0;
    bool loop_ = false;
    bool realTime_ = false;
    std::shared_ptr<const AnimationCurve> ease_;
    Starter starter_;
    Applier applier_;
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
    ObjectId owner_;  // the default id, which never resolves, when it has none
    bool owned_;

    State state_ = State::Waiting;
    double elapsed_ = 0;  // since creation, delay included; double so many small steps add up exactly enough
    float fraction_ = 0;
};

}  // namespace engine
