/*
 * Places the rows afresh each frame from the order of the children, so nobody has to report a
 * change.
 */
#include "game/menus/VerticalStack.h"

#include "engine/ui/RectTransform.h"

void VerticalStack::LateUpdate() {
    int row = 0;
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* o = child->gameObject();
        // A row waiting to be destroyed gives up its place at once.
        if (!o->activeSelf() || o->IsDestroyPending()) continue;
        if (auto* rect = o->GetComponent<engine::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = {0.5f, 1};
            rect->pivot = {0.5f, 1};
            rect->SetAnchoredPosition({0, -spacing * static_cast<float>(row)});
        }
        ++row;
    }
}
