#pragma once
#include "engine/core/Behaviour.h"

// A trigger area below the screen that removes whatever enters it: the end of every rain piece.
class RainCuller : public engine::Behaviour {
protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
