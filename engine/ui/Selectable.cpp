/*
 * Decides whether a pressable widget may react and tracks whether a finger is down on it. Pointer
 * down marks the press and hands focus to the event system; pointer up clears the mark.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// One blocking group anywhere up to the root is enough, so an inner group cannot switch
// interaction back on.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable) return false;
    }
    return true;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    Select();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

}  // namespace engine
