#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}
class SandwichStack;

// The best-height marker: waits at the left edge of the view at height 0 and climbs to the best top the
// sandwich has reached this game.
class MaxHeightIndicatorDisplay : public engine::Behaviour {
public:
    engine::Ref<SandwichStack> stack;
    // Taken from the same object on creation.
    engine::Ref<engine::SpriteRenderer> sprite;

    void UpdateMaxHeight(float height);
    // Puts the marker back at the left edge of the view, mirrored from its right edge, at height 0.
    void ResetIndicator();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId maxHeightListener = 0;
    engine::ScopedListener expiredListener;
};
