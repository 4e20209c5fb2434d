#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RectTransform;

// One UI object as it will be drawn, with what its canvas, canvas groups and scroll views say about it.
struct UIElement {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;
    int sortingOrder = 0;  // of the nearest canvas above
    float alpha = 1;       // product of the canvas groups above (this object's included)
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // screen area outside which it is neither drawn nor touched
};

// The UI of the engine's scenes in draw order, back to front: canvases by sortingOrder, then hierarchy
// order (parents before children, siblings in order). The renderer draws it; touches go to it front first.
class UIDrawOrder {
public:
    // Active objects with a RectTransform under an enabled canvas, kept objects' scene first.
    static std::vector<UIElement> Collect();
};

}  // namespace engine
