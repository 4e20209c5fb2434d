#pragma once
#include "engine/core/Behaviour.h"

// Keeps its scene object (and the tree it belongs to) alive across scene loads.
class DoNotDestroyOnLoadObject : public engine::Behaviour {
protected:
    void Awake() override;
};
