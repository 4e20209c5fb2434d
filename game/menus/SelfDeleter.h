#pragma once
#include "engine/core/Behaviour.h"

// Removes an animated object once its animation reaches the state this stands for.
class SelfDeleter : public engine::Behaviour {
public:
    // Called by whatever plays the animation when it enters that state.
    void OnStateEnter();
};
