/*
 * Moves the holder to stackStartPos at the end of a game and shows the end panel on arrival;
 * ReverseTween takes the holder back. EndGameTween must come first, because it records the
 * position that ReverseTween returns to.
 */
#include "game/rules/TweenEndGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void TweenEndGame::EndGameTween() {
    const engine::Vector3 here = movingGameOBJ->position();
    gameEndPosition_ = {here.x, here.y, 0};
    // A holder more than 2 units away is moved first: from 3 units the panel waits for the tween,
    // from 1.5 it shows at once and the holder stays put.
    if (engine::Vector3::Distance(here, stackStartPos) > 2) {
        // The tween lives as long as the holder, which can outlast this behaviour, so the callback
        // checks a Ref instead of using this.
        engine::Ref<TweenEndGame> self = this;
        endMove_ =
            MoveHolder(stackStartPos, endMoveDuration, endMoveDelay, endMoveCurve).SetOnComplete([self] {
                if (self) self->EnableScreen();
            });
    } else {
        EnableScreen();
    }
}

void TweenEndGame::ReverseTween() {
    MoveHolder(gameEndPosition_, returnDuration, returnDelay, returnCurve);
}

void TweenEndGame::StopEndMove() {
    endMove_.Stop();
}

void TweenEndGame::EnableScreen() {
    toggleObject->SetActive(true);
}

engine::TweenHandle TweenEndGame::MoveHolder(engine::Vector3 to, float duration, float delay,
                                             engine::Ease::CurvePtr curve) {
    engine::Transform* holder = movingGameOBJ.get();
    return engine::Engine::Current()
        .tweens()
        .Position(
            holder, [holder] { return holder->position(); },
            [holder](engine::Vector3 p) { holder->SetPosition(p); }, to, duration)
        .SetDelay(delay)
        .SetEase(std::move(curve))
        .SetLoop(false)
        .SetRealTime(true);
}
