#pragma once
#include "engine/core/Events.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when a finger comes down and lifts on it while it is interactable.
class Button final : public Selectable {
public:
    DesignerEvent<> onClick;

    void OnPointerClick(const PointerEvent&) override {
        if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
