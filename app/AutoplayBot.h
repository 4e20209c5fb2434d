#pragma once
#include <cstdint>
#include <optional>
#include <random>

#include "app/BotPowerups.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

class PartSpawner;
class SandwichStack;
class SandwichStackPart;

// Plays the stacking game by tapping when the swinging part will drop over the top of the stack.
// Skill 1 aims perfectly; lower skill aims off by up to half a part and reacts later. The bot has its own
// random numbers, so it never disturbs the game's.
class AutoplayBot final : public engine::InputSource {
public:
    AutoplayBot(float skill, uint64_t seed);
    void Poll(engine::InputFrame& frame) override;
    void SetPlaying(bool playing) { playing_ = playing; }
    // Between parts, spends powerup tokens through the HUD buttons.
    void SetUsePowerups(bool use) { usePowerups_ = use; }

private:
    bool FindGame();
    void NewPart();
    // Where the tap goes on screen: anywhere works for the tap detector; the middle of the screen is honest.
    engine::Vector2 TapPoint() const;
    void Press(engine::InputFrame& frame, engine::Vector2 at);
    void PressPowerup(engine::InputFrame& frame);
    // In a windy scene: how far the last dropped part drifted between its release and the stack's top, so
    // the next drop aims upwind by as much, as a player who watches the wind does.
    void WatchDrift();

    float skill_;
    std::mt19937_64 rng_;
    bool playing_ = true;
    bool usePowerups_ = false;
    BotPowerups powerups_;
    engine::Vector2 fingerAt_{};
    float swingSpeed_ = 0;  // the fastest the current (or last) part has swung
    bool fingerDown_ = false;
    engine::Ref<PartSpawner> spawner_;
    engine::Ref<SandwichStack> stack_;
    engine::ObjectId currentPart_{};
    float partSeenAt_ = 0;
    float aimOffset_ = 0;
    float timingError_ = 0;
    float reaction_ = 0;
    bool windy_ = false;
    engine::Ref<SandwichStackPart> falling_;
    bool releaseSeen_ = false;
    float releasedX_ = 0;
    bool driftSeen_ = false;
    float drift_ = 0;
};
