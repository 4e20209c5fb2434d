#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

// Tells on the end panel how the game's score stands against the best one: "Best 1234", or "New best!"
// when the game beat it. The best is read when the game starts, since the end stores the new one before
// the score is announced.
class BestScoreText : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> bestText;
    // Shown only when the game beat the best.
    engine::Ref<engine::GameObject> newBest;

    void OnGameStart();
    void ShowScore(float score);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float bestBefore = 0;
    engine::ListenerId startListener = 0;
    engine::ListenerId submissionListener = 0;
};
