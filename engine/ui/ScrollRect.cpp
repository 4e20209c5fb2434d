/*
 * Moves a content rect behind a view, working in screen pixels. During a drag OnDrag places the
 * content and LateUpdate only measures its velocity; otherwise LateUpdate coasts on that velocity.
 * Both correct their move through ClampOffset before applying it. LateUpdate also compares the
 * rects with the last ones seen, so onValueChanged is raised whatever moved the content.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Axis 0 is x, axis 1 is y.
float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}
Vector2 Corner(const Rect& r) {
    return {r.x, r.y};
}
}  // namespace

Rect ScrollRect::viewRect() const {
    if (viewport) return viewport->rect();
    if (const RectTransform* rt = rectTransform()) return rt->rect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Content smaller than the view is widened to the view's size, with the extra shared out by its
// pivot. Content 100 wide at x = 50 with pivot 0.5 in a view of 300 becomes x = -50, width 300.
// With pivot.y at 1 a short list rests at the top.
Rect ScrollRect::ContentBounds(const Rect& view) const {
    Rect b = content->rect();
    if (const float excess = view.width - b.width; excess > 0) {
        b.x -= excess * content->pivot.x;
        b.width = view.width;
    }
    if (const float excess = view.height - b.height; excess > 0) {
        b.y -= excess * content->pivot.y;
        b.height = view.height;
    }
    return b;
}

Vector2 ScrollRect::ClampOffset(const Rect& view, const Rect& bounds, Vector2 delta) const {
    Vector2 offset{};
    if (movementType != MovementType::Clamped) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float lo = Min(bounds, axis) + Get(delta, axis);
        const float hi = lo + Size(bounds, axis);
        const float gapBelow = Min(view, axis) - lo;                     // < 0: a gap at the low end
        const float gapAbove = Min(view, axis) + Size(view, axis) - hi;  // > 0: a gap at the high end
        if (gapBelow < -0.001f)
            At(offset, axis) = gapBelow;
        else if (gapAbove > 0.001f)
            At(offset, axis) = gapAbove;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content) return 0;
    const Rect view = viewRect();
    const Rect bounds = ContentBounds(view);
    const float hidden = Size(bounds, axis) - Size(view, axis);
    // Nothing is hidden, so there is nothing to divide by and the answer is one end or the other.
    if (hidden <= 0 || Mathf::Approximately(Size(bounds, axis), Size(view, axis)))
        return Min(view, axis) > Min(bounds, axis) ? 1.f : 0.f;
    // 0 is the low end and 1 the high end: a view at 0..100 over bounds at -50..250 gives 50 / 200
    // = 0.25.
    return (Min(view, axis) - Min(bounds, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    const Rect view = viewRect();
    const Rect bounds = ContentBounds(view);
    const float hidden = Size(bounds, axis) - Size(view, axis);
    // The inverse of NormalizedPosition: the low edge that value asks for, less the present one.
    // In that example, value 1 gives 0 - 200 + 50 = -150.
    const float shift = Min(view, axis) - value * hidden - Min(bounds, axis);
    if (std::fabs(shift) <= 0.01f) return;
    Vector2 move{};
    At(move, axis) = shift;
    content->MoveOnScreen(move);
    // Otherwise inertia would carry the content away from the position just set.
    At(velocity_, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    pointerStart_ = e.position;
    contentStart_ = Corner(content->rect());
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag, so a finger that went 50 pixels past an end must come
    // back 50 before the content follows again.
    const Vector2 target = contentStart_ + (e.position - pointerStart_);
    const Vector2 now = Corner(content->rect());
    Vector2 move{horizontal ? target.x - now.x : 0, vertical ? target.y - now.y : 0};
    const Rect view = viewRect();
    move += ClampOffset(view, ContentBounds(view), move);
    if (move != Vector2{}) content->MoveOnScreen(move);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    const Rect view = viewRect();
    const Rect bounds = ContentBounds(view);
    if (!dragging_) {
        if (ClampOffset(view, bounds, {}) != Vector2{} || velocity_ != Vector2{}) {
            Vector2 move{};
            for (int axis = 0; axis < 2; ++axis) {
                float& v = At(velocity_, axis);
                if (inertia && (axis == 0 ? horizontal : vertical)) {
                    // decelerationRate is the share of velocity left after one second, whatever
                    // the frame rate: 0.25 leaves half after half a second.
                    v *= std::pow(decelerationRate, dt);
                    // Decay alone only approaches zero, so under one pixel per second counts as
                    // stopped.
                    if (std::fabs(v) < 1) v = 0;
                    At(move, axis) = v * dt;
                } else {
                    v = 0;
                }
            }
            const Vector2 clamp = ClampOffset(view, bounds, move);
            for (int axis = 0; axis < 2; ++axis)
                if (Get(clamp, axis) != 0) At(velocity_, axis) = 0;  // reached an end
            move += clamp;
            if (move != Vector2{}) content->MoveOnScreen(move);
        }
    } else if (inertia && dt > 0 && lastContent_) {
        // Smoothed, so that the velocity at release reflects the last few frames of the drag.
        const Vector2 newVelocity = (Corner(content->rect()) - Corner(*lastContent_)) / dt;
        // The weight is capped at 1 for long frames. At dt = 0.02 it is 0.2, so from rest a
        // measured 500 gives 100.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.f, dt * 10));
    }
    const Rect nowView = viewRect();
    const Rect nowContent = content->rect();
    if (nowView != lastView_ || nowContent != lastContent_) {
        // Stored before the event, so content moved by a listener is noticed in the next frame.
        lastView_ = nowView;
        lastContent_ = nowContent;
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnDisable() {
    // Drag events are then ignored until the next OnBeginDrag, and no old velocity resumes on
    // enabling.
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
