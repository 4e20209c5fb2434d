#include "game/presentation/MaxHeightTextDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/TextLabel.h"
#include "game/stacking/SandwichStack.h"

namespace {
// The "0.00" format of a count of hundredths: always two decimals.
std::string TwoDecimals(double hundredths) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100);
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
    // A new height comes nearly every frame while the tower grows; the number is formatted again only
    // when the hundredths shown change (halves rounded away from zero). NaN never equals the last one.
    const double hundredths = std::round(static_cast<double>(static_cast<float>(heightMultiplier) * height) * 100);
    if (!(formattedHundredths_ == hundredths)) {
        formatted_ = TwoDecimals(hundredths);
        formattedHundredths_ = hundredths;
    }
    std::string shown = prefix + formatted_ + suffix;
    if (text->text != shown) text->text = std::move(shown);
}
