#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Fades and gates a whole UI subtree at once: its alpha multiplies down the tree; with interactable off
// the widgets below ignore touches (but still catch them), with blocksRaycasts off touches go through.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
