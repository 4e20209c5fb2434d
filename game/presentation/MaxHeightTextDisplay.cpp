#include "game/presentation/MaxHeightTextDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/TextLabel.h"
#include "game/stacking/SandwichStack.h"

namespace {
// The "0.00" format: always two decimals, halves rounded away from zero.
std::string TwoDecimals(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::round(static_cast<double>(value) * 100) / 100);
    return buffer;
}
}  // namespace

void MaxHeightTextDisplay::Awake() {
    text = gameObject()->GetComponent<engine::TextLabel>();
}

void MaxHeightTextDisplay::OnEnable() {
    maxHeightListener =
        SandwichStack::AddOnMaxHeightReachedUpdate([this](float h) { HeightUpdate(h); }, this);
    HeightUpdate(SandwichStack::MaxHeightReached());
    // Blank until the next new height: a fresh game has nothing to show yet.
    text->text = "";
}

void MaxHeightTextDisplay::OnDisable() {
    SandwichStack::RemoveOnMaxHeightReachedUpdate(maxHeightListener);
}

void MaxHeightTextDisplay::HeightUpdate(float height) {
    text->text = prefix + TwoDecimals(static_cast<float>(heightMultiplier) * height) + suffix;
}
