#include "engine/anim/Tween.h"

#include <cmath>
#include <utility>

#include "engine/anim/Ease.h"

namespace engine {

Tween::Tween(const Object* owner, float duration, Starter starter)
    : duration_(duration), ease_(Ease::Linear()), starter_(std::move(starter)),
      owner_(owner ? owner->id() : ObjectId{}), owned_(owner != nullptr) {}

void Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    ease_ = curve ? std::move(curve) : Ease::Linear();
}

bool Tween::StillWanted() {
    if (state_ == State::Dead) return false;
    if (owned_ && !Object::Find(owner_)) state_ = State::Dead;
    return state_ != State::Dead;
}

void Tween::Begin() {
    state_ = State::Running;
    applier_ = starter_();
}

void Tween::Advance(float gameDelta, float realDelta) {
    if (!StillWanted()) return;
    elapsed_ += realTime_ ? realDelta : gameDelta;
    const double run = elapsed_ - delay_;
    if (run < 0) return;
    if (state_ == State::Waiting) Begin();

    const bool done = !loop_ && run >= duration_;
    float fraction = 1;
    if (duration_ > 0 && !done) {
        fraction = static_cast<float>((loop_ ? std::fmod(run, duration_) : run) / duration_);
    }
    Apply(fraction);
    if (done && state_ == State::Running) Complete();
}

void Tween::Finish() {
    if (state_ == State::Finishing || !StillWanted()) return;
    if (state_ == State::Waiting) Begin();
    // Guards against a callback finishing the tween again while it is being finished.
    state_ = State::Finishing;
    Apply(1);
    if (state_ == State::Finishing) Complete();
}

void Tween::Apply(float fraction) {
    fraction_ = fraction;
    applier_(ease_->Evaluate(fraction));
    // The value callback may have stopped or finished this tween. The copy keeps the callback alive
    // should it replace itself.
    if (onUpdate_ && state_ != State::Dead) {
        const auto onUpdate = onUpdate_;
        onUpdate(fraction);
    }
}

void Tween::Complete() {
    // Dead before the callback, so a completion handler that asks sees the tween as over.
    state_ = State::Dead;
    if (onComplete_) onComplete_();
}

void Tween::Release() {
    starter_ = nullptr;
    applier_ = nullptr;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
}

}  // namespace engine
