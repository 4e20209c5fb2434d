#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

// The best height of this game as text, for example "3.25m".
class MaxHeightTextDisplay : public engine::Behaviour {
public:
    std::string prefix;
    std::string suffix = "m";
    int32_t heightMultiplier = 0;
    // Taken from the same object on creation.
    engine::Ref<engine::TextLabel> text;

    void HeightUpdate(float height);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId maxHeightListener = 0;
    // The number last formatted, and its count of hundredths (NaN before the first).
    std::string formatted_;
    double formattedHundredths_ = std::numeric_limits<double>::quiet_NaN();
};
