#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

class PartSpawner;
class SandwichStackPart;

// Blows every part the spawner spawns sideways on each physics step until it lands. The strength is read
// when a part is spawned and stays with that part. While a part swings its body is kinematic and takes no
// force, so in practice the wind acts from the drop to the landing.
class WindManager : public engine::Behaviour {
public:
    engine::Ref<PartSpawner> partSpawner;
    // Force per second of physics time along +x; negative blows to the left.
    float windStrength = 0;

    void ApplyWind(SandwichStackPart* part);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task WindCoroutine(engine::Ref<SandwichStackPart> part, float strength);

    engine::Ref<PartSpawner> listenedSpawner;
    engine::ListenerId spawnListener = 0;
};
