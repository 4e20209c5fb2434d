#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

// Instantiates a template at its own place and reports the new object, for designer events that need
// an object made on the spot.
class SceneObjectSpawner : public engine::Behaviour {
public:
    using SceneObjectSpawnedEvent = engine::DesignerEvent<engine::GameObject*>;

    SceneObjectSpawnedEvent OnSpawn;

    void Spawn(const engine::Template& sceneObjectTemplate);
};
