#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class SandwichStack;

// Keeps its object just above the top of the stack for the virtual camera to follow. It stops when the
// game ends, so the end move can carry the camera down the finished sandwich.
class StackCameraTarget : public engine::Behaviour {
public:
    engine::Ref<SandwichStack> stack;
    float heightAboveTop = 1.5f;

    void StopFollowing() { following = false; }
    void ResumeFollowing() { following = true; }
    bool isFollowing() const { return following; }

protected:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
    bool following = true;
};
