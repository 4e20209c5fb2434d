/*
 * Passes the setters, Stop and Finish on to the shared Tween behind a handle, but only while that
 * tween is active. On an empty handle, or one whose tween has ended, they do nothing and the
 * setters still return a copy, so a chain runs to its end without a check.
 */
#include "engine/anim/TweenHandle.h"

#include <utility>

#include "engine/anim/Tween.h"

namespace engine {

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (IsActive()) tween_->SetDelay(seconds);
    return *this;
}

TweenHandle TweenHandle::SetEase(std::shared_ptr<const AnimationCurve> curve) const {
    if (IsActive()) tween_->SetEase(std::move(curve));
    return *this;
}

TweenHandle TweenHandle::SetLoop(bool endless) const {
    if (IsActive()) tween_->SetLoop(endless);
    return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
    if (IsActive()) tween_->SetRealTime(realTime);
    return *this;
}

TweenHandle TweenHandle::SetOnUpdate(std::function<void(float fraction)> onUpdate) const {
    if (IsActive()) tween_->SetOnUpdate(std::move(onUpdate));
    return *this;
}

TweenHandle TweenHandle::SetOnComplete(std::function<void()> onComplete) const {
    if (IsActive()) tween_->SetOnComplete(std::move(onComplete));
    return *this;
}

bool TweenHandle::IsActive() const {
    return tween_ && tween_->IsActive();
}

// Tests the pointer alone rather than IsActive(), so the last fraction stays readable after the
// tween has ended.
float TweenHandle::CompletedFraction() const {
    return tween_ ? tween_->CompletedFraction() : 0.f;
}

void TweenHandle::Stop() const {
    if (IsActive()) tween_->Stop();
}

void TweenHandle::Finish() const {
    if (IsActive()) tween_->Finish();
}

}  // namespace engine
