#pragma once
#include "engine/core/Behaviour.h"

// Pauses and resumes play through the global time scale.
class PauseButton : public engine::Behaviour {
public:
    void PauseGame(bool paused);

protected:
    // The time scale outlives scenes: a game left while paused must not start paused.
    void Start() override;
};
