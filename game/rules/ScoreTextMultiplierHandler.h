/*
 * Declares a single-instance label handler whose text is a configurable prefix, the number and a
 * closing "X".
 */
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

// Shows the total score multiplier that the gameplay modifiers give.
class ScoreTextMultiplierHandler : public engine::Behaviour {
public:
    // Set in Awake, so it is null until the first handler has woken.
    static inline engine::Ref<ScoreTextMultiplierHandler> Instance;

    engine::Ref<engine::TextLabel> modifierScoreText;
    // Needs its own trailing space, as the number follows directly.
    std::string scoreTextString = "Total score multiplier: ";

    void UpdateScoreText(float currentMultiplier);

protected:
    void Awake() override;
    void OnEnable() override;
};
