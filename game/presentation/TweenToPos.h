#pragma once
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace engine {
class Transform;
}

// Slides its object to a target on request (designer events); a timed variant slides back after a wait.
class TweenToPos : public engine::Behaviour {
public:
    float delay = 0;
    float duration = 3;
    engine::Ease::CurvePtr curve;

    // To where the target object is now.
    void StartTween(engine::Transform* targetPoint);
    void StartTween(engine::Vector3 targetPoint);
    void StartTimedTween(engine::Transform* targetPoint, float waitTime, engine::Vector3 targetPosition);
    engine::Task SlideBack(float waitTime, engine::Vector3 targPos);

private:
    void MoveTo(engine::Vector3 target, std::function<void()> onArrival);

    engine::TweenHandle currentTween;
};
