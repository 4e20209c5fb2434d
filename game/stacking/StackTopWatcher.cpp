/*
 * Compares the stack's top with the last one reported.
 */
#include "game/stacking/StackTopWatcher.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

void StackTopWatcher::LateUpdate() {
    if (!stack) return;
    SandwichStackPart* top = stack->GetTopSandwich();
    if (!top) return;
    const float y = top->transform()->position().y;
    // lastY changes only on a report, so slow drift adds up: three rises of 0.02 pass a 0.05
    // tolerance.
    if (lastTop == top && std::fabs(y - lastY) <= tolerance) return;
    lastTop = top;
    lastY = y;
    OnTopChanged.Invoke();
}
