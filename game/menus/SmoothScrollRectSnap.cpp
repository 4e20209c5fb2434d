/*
 * Keeps one goal, snapGoal_, and lets Update glide the view towards it. The goal has two writers:
 * OnValueChanged sets it to the page nearest to where the view was scrolled, and ScrollTo sets it
 * on request. A request also starts ScrollLock, which shuts out the first writer through
 * disableSnap until it ends.
 */
#include "game/menus/SmoothScrollRectSnap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"

namespace Mathf = engine::Mathf;
using engine::Vector2;

namespace {
// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
float NearestPage(float value, int steps) {
    // Callers pass at least two steps, so last is never 0. With 5 steps, 0.6 * 4 = 2.4 rounds to 2
    // and gives 0.5.
    const float last = static_cast<float>(steps - 1);
    return Mathf::Clamp01(std::nearbyint(value * last) / last);
}
}  // namespace

void SmoothScrollRectSnap::Awake() {
    scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
}

void SmoothScrollRectSnap::OnEnable() {
    if (scrollRect)
        valueListener = scrollRect->onValueChanged.AddListener([this](Vector2 v) { OnValueChanged(v); }, this);
}

void SmoothScrollRectSnap::OnDisable() {
    if (scrollRect) scrollRect->onValueChanged.RemoveListener(valueListener);
    valueListener = 0;
}

void SmoothScrollRectSnap::OnValueChanged(Vector2 value) {
    if (disableSnap) return;
    if (numberOfSteps.x > 1) snapGoal_.x = NearestPage(value.x, numberOfSteps.x);
    if (numberOfSteps.y >= 2) snapGoal_.y = NearestPage(value.y, numberOfSteps.y);
}

void SmoothScrollRectSnap::Update() {
    if (!scrollRect || engine::Input::touchCount() > 0) return;
    // The speed is compared squared: at the default snapSpeed of 10 the glide waits until it is
    // below 100.
    if (scrollRect->velocity().sqrMagnitude() >= snapSpeed * 1000) return;  // let a fling coast
    const Vector2 now = scrollRect->normalizedPosition();
    // Real time: a menu glides even while a game left paused holds the time scale at 0.
    Vector2 next = Vector2::Lerp(now, snapGoal_, Mathf::Clamp01(engine::Time::unscaledDeltaTime() * snapSpeed));
    // Each Lerp covers only a fraction of what is left, so the last hundredth is closed in one
    // step.
    if ((snapGoal_ - next).magnitude() < 0.01f) next = snapGoal_;
    if (next == now) return;
    if (scrollRect->horizontal) scrollRect->SetHorizontalNormalizedPosition(next.x);
    if (scrollRect->vertical) scrollRect->SetVerticalNormalizedPosition(next.y);
}

float SmoothScrollRectSnap::SnapPosition(int snap, int steps) {
    return steps > 1 ? Mathf::Clamp01(static_cast<float>(snap) / static_cast<float>(steps - 1)) : 0.f;
}

void SmoothScrollRectSnap::ScrollToSnapX(int snap) {
    ScrollTo({SnapPosition(snap, numberOfSteps.x), scrollRect ? scrollRect->verticalNormalizedPosition() : 0});
}

void SmoothScrollRectSnap::ScrollToSnapY(int snap) {
    ScrollTo({scrollRect ? scrollRect->horizontalNormalizedPosition() : 0, SnapPosition(snap, numberOfSteps.y)});
}

void SmoothScrollRectSnap::ScrollToSnap(Steps snaps) {
    ScrollTo({SnapPosition(snaps.x, numberOfSteps.x), SnapPosition(snaps.y, numberOfSteps.y)});
}

void SmoothScrollRectSnap::ScrollTo(Vector2 pos) {
    snapGoal_ = pos;
    StartScrollLock();
}

void SmoothScrollRectSnap::StartScrollLock() {
    // One lock at a time: an earlier one ending would clear the flag under the new request.
    if (lockTask) StopCoroutine(lockTask);
    lockTask = StartCoroutine(ScrollLock());
}

engine::Task SmoothScrollRectSnap::ScrollLock() {
    // Without the flag, a glide from page 0 to page 3 of 4 that reports 0.1 on its way would have
    // its goal put back to 0.
    disableSnap = true;
    int touches = engine::Input::touchCount();
    while (true) {
        // The count is refreshed each frame, so the finger that pressed a tab button does not end
        // the lock, but lifting it and touching again does.
        const bool newFinger = engine::Input::touchCount() > touches;
        // Only x is compared; the view can only show what its float position gives back.
        const bool arrived =
            !scrollRect || std::fabs(scrollRect->horizontalNormalizedPosition() - snapGoal_.x) < 1e-4f;
        if (newFinger || arrived) break;
        touches = engine::Input::touchCount();
        co_await engine::WaitForEndOfFrame{};
    }
    disableSnap = false;
    lockTask = 0;
}
