#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

// Lays out the pages of the scroll view on its object side by side, one screen wide each.
class ScrollRectScreenSetup : public engine::Behaviour {
public:
    // One screen width in the content's own units.
    float AdjustedScreenWidth() const;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::RectTransform> contentTransform;
};
