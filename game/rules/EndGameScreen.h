/*
 * Score text and panel visibility are independent: GetScore fills the label, EnableScreen
 * activates toggleObject.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

// Shows the game score on the end panel.
class EndGameScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> toggleObject;
    engine::Ref<engine::TextLabel> ScoreText;

    void GetScore(float endScore);
    void EnableScreen();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The id from OnEnable's Add, which OnDisable needs to leave the list.
    engine::ListenerId submissionListener = 0;
};
