#pragma once
#include "engine/render/RenderList.h"

namespace engine {

// The root of a UI tree. A root canvas's RectTransform covers the whole screen; canvases with a higher
// sortingOrder are drawn later, so they sit on top and get touches first. A nested canvas gives its own
// subtree its sortingOrder. Listed while enabled, so the UI is found without walking the whole scene.
class Canvas final : public RenderListed<Canvas> {
public:
    int sortingOrder = 0;
};

}  // namespace engine
