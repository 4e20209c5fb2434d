#pragma once
#include "engine/core/Behaviour.h"

// Removes debug-only objects: in a release build always, and in every build when inverted.
class DebugEnabler : public engine::Behaviour {
public:
    bool invert = false;

protected:
    void Start() override;
};
