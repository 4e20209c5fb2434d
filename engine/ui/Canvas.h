#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The root of a UI tree. A root canvas's RectTransform covers the whole screen; canvases with a higher
// sortingOrder are drawn later, so they sit on top and get touches first. A nested canvas gives its own
// subtree its sortingOrder.
class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
};

}  // namespace engine
