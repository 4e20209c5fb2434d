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

engine::Task TweenToPos::SlideBack(float waitTime, engine::Vector3 targPos) {
    co_await engine::WaitForSeconds{waitTime};
    StartTween(targPos);
}

void TweenToPos::MoveTo(engine::Vector3 target, std::function<void()> onArrival) {
    // A new target wins: the running slide stops where it is and the new one starts from there.
    currentTween.Stop();
    engine::Ref<TweenToPos> self = this;
    currentTween =
        engine::Engine::Current()
            .tweens()
            .Position([self] { return self->transform()->position(); },
                      [self](engine::Vector3 p) { self->transform()->SetPosition(p); }, target, duration)
            .SetDelay(delay)
            .SetEase(curve)
            .SetAlive([self] { return static_cast<bool>(self); })
            .SetOnComplete([self, onArrival = std::move(onArrival)] {
                self->currentTween = {};
                if (onArrival) onArrival();
            });
}
