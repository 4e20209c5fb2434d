/*
 * Turns each frame's touches into calls on widgets, with one Pointer record per finger from its
 * Began to its lift. Began picks the press and drag widgets once, by Raycast, and the later steps
 * deliver only to those two. Each is fetched through Live beforehand, since widgets can be
 * disabled between steps. The static queries read the same records through current_.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDrawOrder.h"

namespace engine {
namespace {
bool CatchesTouches(const GameObject* o) {
    // Asked for every UI element under a finger each frame it is down: no list is made for the answer.
    for (const auto& b : o->behaviours())
        if (const auto* w = dynamic_cast<const PointerTarget*>(b.get()); w && !w->IsDestroyPending() && w->enabled())
            return true;
    const Image* image = o->GetComponent<Image>();
    // With raycastTarget off, a picture without a widget on its object lets the finger through to
    // what lies beneath.
    return image && image->enabled() && image->raycastTarget;
}

// The nearest enabled widget at or above a touched object; for drags, the nearest interactable one that
// follows fingers.
PointerTarget* WidgetFor(GameObject* touched, bool forDrag) {
    // For a drag starting on a button in a scroll view, the button is passed over (HandlesDrag is
    // false) and the climb goes on to the scroll view.
    for (Transform* t = touched->transform(); t; t = t->parent())
        for (PointerTarget* w : t->gameObject()->GetComponents<PointerTarget>())
            if (w->isActiveAndEnabled() && (!forDrag || (w->HandlesDrag() && w->IsInteractable()))) return w;
    return nullptr;
}

// A widget that may still take events: alive, active and enabled.
PointerTarget* Live(const Ref<PointerTarget>& ref) {
    PointerTarget* w = ref.get();
    return w && w->isActiveAndEnabled() ? w : nullptr;
}
}  // namespace

GameObject* EventSystem::Raycast(Vector2 screenPosition) {
    const std::vector<UIElement> elements = UIDrawOrder::Collect();
    // Later elements are drawn on top, so the list is walked from its end and the first hit is the
    // topmost.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->blocksRaycasts || (it->clip && !it->clip->Contains(screenPosition))) continue;
        if (CatchesTouches(it->object) && it->rectTransform->Contains(screenPosition)) return it->object;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPosition) {
    return Raycast(screenPosition) != nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) {
    if (current_) {
        auto it = current_->pointers_.find(fingerId);
        // A lifted record stays until the next Update, so the frame is compared too: code running
        // before that Update must not see the old touch.
        if (it != current_->pointers_.end() && it->second.overUI &&
            (!it->second.lifted || it->second.liftedFrame == Time::frameCount()))
            return true;
    }
    // Reached when the finger has no record yet, as for a caller running before Update in the
    // Began frame, or when it came down off the UI.
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return IsPointerOverUI(t.position);
    return false;
}

void EventSystem::OnDisable() {
    // Ends every touch as cancelled: widgets get their OnPointerUp and OnEndDrag, but no click.
    for (auto& [finger, p] : pointers_) Lifted(p, finger, p.pressPosition, true);
    pointers_.clear();
    if (current_ == this) current_ = nullptr;
}

void EventSystem::Update() {
    std::erase_if(pointers_, [](const auto& entry) { return entry.second.lifted; });
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            Began(touch);
            continue;
        }
        auto it = pointers_.find(touch.fingerId);
        // A finger that was already down when this system was enabled has no record and is ignored
        // until it comes down again.
        if (it == pointers_.end()) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            Lifted(it->second, touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
        else
            Moved(it->second, touch);
    }
}

void EventSystem::Began(const Touch& touch) {
    if (auto it = pointers_.find(touch.fingerId); it != pointers_.end())  // its lift never came
        Lifted(it->second, touch.fingerId, touch.position, true);
    Pointer p;
    p.pressPosition = touch.position;
    if (GameObject* hit = Raycast(touch.position)) {
        p.overUI = true;
        // A non-interactable widget still ends the search, so its press is dropped rather than
        // passed to a widget above it.
        if (PointerTarget* w = WidgetFor(hit, false); w && w->IsInteractable()) p.press = w;
        p.drag = WidgetFor(hit, true);
    }
    Pointer& kept = pointers_[touch.fingerId] = p;
    const PointerEvent e{touch.fingerId, touch.position, touch.position};
    if (PointerTarget* drag = Live(kept.drag)) drag->OnInitializePotentialDrag(e);
    if (PointerTarget* press = Live(kept.press)) press->OnPointerDown(e);
}

void EventSystem::Moved(Pointer& p, const Touch& touch) {
    if (p.lifted) return;
    PointerTarget* drag = Live(p.drag);
    if (!drag) return;
    const PointerEvent e{touch.fingerId, touch.position, p.pressPosition};
    if (!p.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squares are compared, which saves a root. With a threshold of 10, a move of (6, 7) gives
        // 85 < 100 and waits; (6, 8) gives 100 and starts the drag.
        if (drag->UsesDragThreshold() &&
            (touch.position - p.pressPosition).sqrMagnitude() < threshold * threshold)
            return;
        p.dragging = true;
        // A drag of a scroll view takes the finger from the button it came down on.
        if (PointerTarget* press = Live(p.press); press && press != drag) {
            press->OnPointerUp(e);
            // With press cleared, the lift sends this widget neither a second OnPointerUp nor a
            // click.
            p.press.reset();
        }
        drag->OnBeginDrag(e);
    }
    drag->OnDrag(e);
}

void EventSystem::Lifted(Pointer& p, int fingerId, Vector2 position, bool canceled) {
    if (p.lifted) return;
    p.lifted = true;
    p.liftedFrame = Time::frameCount();
    const PointerEvent e{fingerId, position, p.pressPosition};
    // A drag that never began gets no OnDrag or OnEndDrag.
    PointerTarget* drag = p.dragging ? Live(p.drag) : nullptr;
    if (drag && !canceled) drag->OnDrag(e);
    if (PointerTarget* press = Live(p.press)) {
        press->OnPointerUp(e);
        if (!canceled)
            if (GameObject* hit = Raycast(position); hit && WidgetFor(hit, false) == press)
                press->OnPointerClick(e);
    }
    if (drag) drag->OnEndDrag(e);
}

}  // namespace engine
