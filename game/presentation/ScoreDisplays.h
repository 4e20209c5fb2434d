/*
 * Declares a HUD label that follows the score through a listener held from OnEnable to OnDisable.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

// Shows the part count on the HUD.
class ScoreDisplays : public engine::Behaviour {
public:
    // Must be set before a score change arrives.
    engine::Ref<engine::TextLabel> scoreText;

    void UpdateScoreIndicator();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedListener scoreListener;
};
