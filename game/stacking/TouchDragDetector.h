#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/stacking/DragEvent.h"

// Follows one finger and reports how far it moved each frame.
class TouchDragDetector : public engine::Behaviour {
public:
    DragEvent OnDrag;

protected:
    void Update() override;

private:
    std::optional<int> activeTouchID;
    engine::Vector2 previousFrameTouchPosition;
};
