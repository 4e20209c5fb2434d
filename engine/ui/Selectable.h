#pragma once
#include "engine/ui/PointerTarget.h"

namespace engine {

// Base of the widgets a player presses: buttons, toggles, sliders.
class Selectable : public PointerTarget {
public:
    bool interactable = true;

    // interactable, and no enabled CanvasGroup above (or on this object) has interaction off.
    bool IsInteractable() const override;
    // A finger is down on it.
    bool isPressed() const { return pressed_; }
    // Makes it the event system's selected (focused) object.
    void Select();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
