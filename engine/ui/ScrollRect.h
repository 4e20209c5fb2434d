#pragma once
#include <optional>

#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

// A scroll view: a finger dragging across it moves content behind viewport; on release the content
// coasts with its velocity (screen pixels per second), which loses all but decelerationRate of itself
// each second of real time. normalizedPosition is 0..1 over the scrollable range along each axis
// (x: 0 shows the content's left end; y: 0 its bottom end). Clamped keeps the content over the viewport;
// a coasting view stops on the axis where it reaches an end.
class ScrollRect final : public PointerTarget {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the scroll view's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;
    DesignerEvent<Vector2> onValueChanged;  // once per frame in which the view moved

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // The screen area the content shows through.
    Rect viewRect() const;

    bool HandlesDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEvent&) override { velocity_ = {}; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // The content's rect, widened to the viewport's size where it is smaller (placed by its pivot).
    Rect ContentBounds(const Rect& view) const;
    // How far the content must move, after moving by delta, to cover the viewport (clamped only).
    Vector2 ClampOffset(const Rect& view, const Rect& bounds, Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStart_{}, contentStart_{};
    std::optional<Rect> lastView_, lastContent_;  // as the last value-changed check saw them
};

}  // namespace engine
