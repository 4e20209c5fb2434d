/*
 * Picks at most one powerup button for the bot to tap. Choose tries score multiplier, slow time
 * and sticky in that fixed order, and the first whose condition holds and whose button is usable
 * wins. Button finds that match among the scene's buttons, which are gathered once and then
 * reused.
 */
#include "app/BotPowerups.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/presentation/PowerupButton.h"
#include "game/rules/PowerupBase.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

using Types = PowerupManager::PowerupTypes;

namespace {
// Sticky again only after this long: a frozen top takes a while to matter.
constexpr float kStickyPause = 8;
constexpr float kWobbleSpin = 0.6f;   // radians a second
constexpr float kWobbleDrift = 0.35f;  // units a second
}  // namespace

PowerupButton* BotPowerups::Button(int type) {
    // Set before the search, so the scene is walked once even if it holds no buttons.
    if (!looked_) {
        looked_ = true;
        for (engine::GameObject* o : engine::Engine::Current().activeScene().AllObjects())
            if (auto* b = o->GetComponent<PowerupButton>()) buttons_.emplace_back(b);
    }
    for (const auto& b : buttons_)
        if (b && static_cast<int>(b->type) == type && b->Usable() && b->powerup() && !b->powerup()->IsActive())
            return b.get();
    return nullptr;
}

PowerupButton* BotPowerups::Choose(const SandwichStack& stack, float swingSpeed, float now) {
    // One is taken off the stack size: a size of 2 gives landed = 1 and allows the multiplier,
    // while sticky needs a size of 4.
    const int landed = stack.GetStackSize() - 1;
    if (landed >= 1)
        if (PowerupButton* b = Button(static_cast<int>(Types::ScoreMult2x))) return b;
    if (swingSpeed > kFastSwing)
        if (PowerupButton* b = Button(static_cast<int>(Types::Slowtime))) return b;
    const SandwichStackPart* top = stack.GetTopSandwich();
    if (landed >= 3 && top && now - lastSticky_ > kStickyPause) {
        const engine::Rigidbody2D* body = top->Rigidbody();
        const bool wobbles = body && (std::fabs(body->angularVelocity()) > kWobbleSpin ||
                                      body->velocity().magnitude() > kWobbleDrift);
        if (wobbles)
            if (PowerupButton* b = Button(static_cast<int>(Types::Sticky))) {
                // The pause starts only when a button is handed out, so a wobble with no usable
                // sticky button does not use it up.
                lastSticky_ = now;
                return b;
            }
    }
    return nullptr;
}
