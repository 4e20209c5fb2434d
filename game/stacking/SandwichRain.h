#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/foundation/FloatReference.h"

namespace engine {
class GameObject;
}

// Scenery behind a menu: at random pauses a random piece is made at a random point on the line between two
// markers, spinning and falling at a steady speed until a RainCuller below removes it. The pieces are
// kinematic, so they never land, score or count; their randomness is the presentation stream's.
class SandwichRain : public engine::Behaviour {
public:
    std::vector<engine::Template> rainParts;
    engine::Ref<engine::GameObject> leftMarker, rightMarker;
    FloatReference minTimeBetweenSpawns, maxTimeBetweenSpawns;  // seconds

    // Degrees per second; the minimum should not be 0.
    FloatReference minRotationSpeed, maxRotationSpeed;
    FloatReference minFallSpeed, maxFallSpeed;  // world units per second

    void SpawnRain();
    float NextSpawnTime() const { return nextSpawnTime; }

protected:
    void Start() override;
    void Update() override;

private:
    float NextPause() const;

    float nextSpawnTime = 0;
};
