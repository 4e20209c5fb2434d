#pragma once
#include <cstdint>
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
};
