#pragma once
#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Moves the holder to its resting place before the end panel shows, and back again on request.
// Both moves run in real time, so a slowed or paused game does not hold them back.
class TweenEndGame : public engine::Behaviour {
public:
    float endMoveDuration = 3;
    float endMoveDelay = 2;
    engine::Ease::CurvePtr endMoveCurve;
    float returnDuration = 2;
    float returnDelay = 1.5f;
    engine::Ease::CurvePtr returnCurve;
    engine::Ref<engine::Transform> movingGameOBJ;
    engine::Vector3 stackStartPos{0, 2.5f, 0};
    engine::Ref<engine::GameObject> toggleObject;

    void EndGameTween();
    void ReverseTween();
    void EnableScreen();
    // Stops the end move where it is, so its panel does not show up later (a continued game).
    void StopEndMove();

    engine::Vector3 gameEndPosition() const { return gameEndPosition_; }

private:
    // Moves the holder in real time, for as long as the holder lives.
    engine::TweenHandle MoveHolder(engine::Vector3 to, float duration, float delay,
                                   engine::Ease::CurvePtr curve);

    engine::Vector3 gameEndPosition_{};
    engine::TweenHandle endMove_;
};
