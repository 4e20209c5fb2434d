#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// One step of a finger as the event system hands it to a widget.
struct PointerEvent {
    int fingerId = 0;
    Vector2 position;       // screen pixels
    Vector2 pressPosition;  // where the finger came down
};

// A widget that touches can reach: its object's rect catches the finger, and touches landing on its
// children (an icon, a label's background) bubble up to it. The EventSystem calls these.
class PointerTarget : public Behaviour {
public:
    virtual bool IsInteractable() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    // The finger left: lifted, cancelled, or taken over by a drag of a scroll view above.
    virtual void OnPointerUp(const PointerEvent&) {}
    // Lifted over the same widget it came down on.
    virtual void OnPointerClick(const PointerEvent&) {}

    // Widgets that follow a moving finger (sliders, scroll views).
    virtual bool HandlesDrag() const { return false; }
    // False when the drag starts with the first move rather than past the event system's threshold.
    virtual bool UsesDragThreshold() const { return true; }
    // A finger came down that may become a drag of this widget.
    virtual void OnInitializePotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    RectTransform* rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }
};

}  // namespace engine
