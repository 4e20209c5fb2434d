/*
 * Every slide goes through MoveTo, which holds the one running tween, so two slides never pull at
 * the object together. The timed variant hands MoveTo an arrival callback that starts SlideBack,
 * and that returns through StartTween.
 */
#include "game/presentation/TweenToPos.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void TweenToPos::StartTween(engine::Transform* targetPoint) {
    StartTween(targetPoint->position());
}

void TweenToPos::StartTween(engine::Vector3 targetPoint) {
    MoveTo(targetPoint, nullptr);
}

void TweenToPos::StartTimedTween(engine::Transform* targetPoint, float waitTime,
                                 engine::Vector3 targetPosition) {
    engine::Ref<TweenToPos> self = this;
    MoveTo(targetPoint->position(), [self, waitTime, targetPosition] {
        self->StartCoroutine(self->SlideBack(waitTime, targetPosition));
    });
}

// The wait counts from arrival. With no delay, a duration of 3 and a wait of 2, the object is back
// after about 8 seconds.
engine::Task TweenToPos::SlideBack(float waitTime, engine::Vector3 targPos) {
    co_await engine::WaitForSeconds{waitTime};
    StartTween(targPos);
}

void TweenToPos::MoveTo(engine::Vector3 target, std::function<void()> onArrival) {
    // A new target wins: the running slide stops where it is and the new one starts from there.
    currentTween.Stop();
    currentTween = engine::Engine::Current()
                       .tweens()
                       .Position(
                           this, [this] { return transform()->position(); },
                           [this](engine::Vector3 p) { transform()->SetPosition(p); }, target, duration)
                       .SetDelay(delay)
                       .SetEase(curve)
                       .SetOnComplete([this, onArrival = std::move(onArrival)] {
                           // Cleared before the callback, so a slide started from onArrival keeps
                           // its new handle.
                           currentTween = {};
                           if (onArrival) onArrival();
                       });
}
