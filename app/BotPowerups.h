#pragma once
#include <vector>

#include "engine/core/Object.h"

class PowerupButton;
class SandwichStack;

// When the bot spends its powerup tokens, through the HUD buttons as a player would: the score multiplier
// early in the game, slow time once the swing is fast, sticky when the top of the stack wobbles. The bot
// asks only between parts, so a tap on a button never drops one.
class BotPowerups {
public:
    // The button to tap now, or null. swingSpeed is how fast the last part swung (units a second).
    PowerupButton* Choose(const SandwichStack& stack, float swingSpeed, float now);

    // A swing faster than this is worth slowing down.
    static constexpr float kFastSwing = 6.5f;

private:
    PowerupButton* Button(int type);

    std::vector<engine::Ref<PowerupButton>> buttons_;
    bool looked_ = false;
    float lastSticky_ = -1e9f;
};
