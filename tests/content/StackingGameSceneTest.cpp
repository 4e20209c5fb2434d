// Whole games of the stacking scene as it is built for players, played in process by the bot.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "app/AutoplayBot.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/TempDataFolder.h"
#include "game/rules/Tracker.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

namespace {

SandwichStack* FindStack(engine::Engine& engine) {
    for (engine::GameObject* o : engine.activeScene().AllObjects())
        if (auto* stack = o->GetComponent<SandwichStack>()) return stack;
    return nullptr;
}

struct FrozenInFlight {
    std::string part;
    float speed;
};

// Plays one bot game and notes every entry that became a static body while it was still moving fast: a
// part frozen in the air. Speeds are read at the end of each frame; a part that falls off moves at
// metres per second, one at rest on the stack at far less than 1.
std::vector<FrozenInFlight> PlayAndWatchFreezing(uint64_t seed, float skill, int& partsFrozen) {
    engine::test::TempDataFolder data;
    const GameContent content = RegisterGameContent(Sound::Off);
    engine::Engine engine;
    engine::Random::InitState(seed);
    AutoplayBot bot(skill, seed);
    engine.SetInputSource(&bot);
    engine.LoadSceneNow("StackingGame");
    bool ended = false;
    const engine::ListenerId end = Tracker::GameEndDelegate.Add([&] { ended = true; });

    std::map<uint32_t, float> lastSpeed;  // by object index, for entries still dynamic
    std::vector<FrozenInFlight> frozenInFlight;
    partsFrozen = 0;
    for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
        engine.Frame();
        SandwichStack* stack = FindStack(engine);
        if (!stack) break;
        for (size_t i = 1; i < stack->partsInStack.size(); ++i) {
            SandwichStackPart* part = stack->partsInStack[i].get();
            if (!part) continue;
            const engine::Rigidbody2D* body = part->Rigidbody();
            const uint32_t key = part->id().index;
            auto seen = lastSpeed.find(key);
            if (body->bodyType() == engine::RigidbodyType2D::Static) {
                if (seen == lastSpeed.end()) continue;
                ++partsFrozen;
                if (seen->second > 1.0f) frozenInFlight.push_back({part->gameObject()->name, seen->second});
                lastSpeed.erase(seen);
            } else {
                lastSpeed[key] = body->velocity().magnitude();
            }
        }
    }
    Tracker::GameEndDelegate.Remove(end);
    EXPECT_TRUE(ended) << "seed " << seed << ": the game ended";
    return frozenInFlight;
}

}  // namespace

TEST(StackingGameScene, NoPartIsFrozenWhileItFalls) {
    struct Case {
        uint64_t seed;
        float skill;
    };
    // Skill-1 games where parts slid off the stack and fell while newer ones landed.
    const Case cases[] = {{103, 1.0f}, {110, 1.0f}};
    for (const Case& c : cases) {
        int partsFrozen = 0;
        const std::vector<FrozenInFlight> bad = PlayAndWatchFreezing(c.seed, c.skill, partsFrozen);
        EXPECT_GT(partsFrozen, 10) << "seed " << c.seed << ": a tall stack freezes its older parts";
        for (const FrozenInFlight& f : bad)
            ADD_FAILURE() << "seed " << c.seed << ": " << f.part << " frozen at " << f.speed << " m/s";
    }
}
