#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "game/foundation/AnimationCurveAsset.h"
#include "game/foundation/EventWithObject.h"
#include "game/stacking/SandwichStackPartTemplate.h"

namespace engine {
class AnimationCurve;
class Transform;
}  // namespace engine
class SandwichStack;
class SandwichStackPart;

// Puts the next part into play: spawns it above the stack, sweeps it sideways along a random curve and
// releases it on a tap. Lives on the stack's object and parents every part to it.
class PartSpawner : public engine::Behaviour {
public:
    using PartEvent = std::function<void(SandwichStackPart*)>;

    float respawnDelay = 0;
    float dropForce = 1.0f;
    float increasedDroppingForce = 250.0f;
    engine::Ref<engine::Transform> spawnLocation;
    std::shared_ptr<AnimationCurveAsset> partSpeedCurve;
    std::shared_ptr<AnimationCurveAsset> speedIncreaseOverTime;
    engine::DesignerEvent<> OnBeginGame;
    engine::DesignerEvent<> OnHitStack;
    EventWithObject OnHitStackWithObject;
    engine::DesignerEvent<> OnDrop;
    std::vector<std::shared_ptr<AnimationCurveAsset>> allCurves;
    std::vector<SandwichStackPartTemplate> allSandwichParts;
    engine::Template defaultLandedParticles;

    void Spawn();
    // Ignored while a part is active.
    void Spawn(const SandwichStackPartTemplate& partTemplate);
    // Releases the active part; ignored when none is active (a tap during the respawn delay).
    void DropPart();
    void UpdatePartPosition();
    // The swinging part, if any, and the x its swing gives at a game time (for bots and replays' checks).
    SandwichStackPart* ActivePart() const;
    float SwingXAt(float gameTime) const;
    void GetModifiers();

    engine::ListenerId AddOnSpawnPart(PartEvent listener, const engine::Object* owner = nullptr);
    void RemoveOnSpawnPart(engine::ListenerId id);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    engine::Task EnableSpawn();

    float currentDroppingForce = 0;
    float speedModifier = 1.0f;
    float startTime = 0;
    engine::Ref<SandwichStackPart> activeSandwich;
    float lastSpawnTime = 0;
    std::shared_ptr<engine::AnimationCurve> activeCurve;
    static constexpr float zOffset = 0.01f;
    engine::Ref<SandwichStack> sandwichStack;
    engine::CallbackList<SandwichStackPart*> OnSpawnPart;
    engine::ListenerId gameStartListener = 0;
};
