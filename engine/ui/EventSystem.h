#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

// Routes each frame's touches to the UI (one per scene). A touch goes to the topmost raycast target
// under it (a widget's rect, or an Image with raycastTarget), and from there to the nearest widget at or
// above it: press on Began, release on Ended (a click when lifted over the same widget), drags on Moved
// to the nearest slider or scroll view (a scroll view past pixelDragThreshold, which ends the press
// without a click). Canceled releases without a click. Non-interactable widgets still catch touches.
class EventSystem final : public Behaviour {
public:
    int pixelDragThreshold = 10;

    // The enabled event system, or null.
    static EventSystem* current() { return current_; }

    // Whether a touch is on the UI: the finger came down on it, or lies over it now. Game code asks this
    // to leave alone taps meant for buttons, whether it runs before or after the event system.
    static bool IsPointerOverUI(int fingerId);
    static bool IsPointerOverUI(Vector2 screenPosition);
    // The topmost object catching touches at this point, or null.
    static GameObject* Raycast(Vector2 screenPosition);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

protected:
    void OnEnable() override { current_ = this; }
    void OnDisable() override;
    void Update() override;

private:
    // What one finger is doing on the UI.
    struct Pointer {
        Ref<PointerTarget> press;  // gets the release and maybe the click
        Ref<PointerTarget> drag;   // would follow the finger
        Vector2 pressPosition;
        bool dragging = false;
        bool overUI = false;  // came down on the UI
        bool lifted = false;  // kept through the frame of the lift, for IsPointerOverUI
        uint64_t liftedFrame = 0;
    };

    void Began(const Touch& touch);
    void Moved(Pointer& p, const Touch& touch);
    void Lifted(Pointer& p, int fingerId, Vector2 position, bool canceled);

    static inline EventSystem* current_ = nullptr;
    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
};

}  // namespace engine
