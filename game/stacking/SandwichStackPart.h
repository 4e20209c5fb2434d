#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/foundation/EventWithObject.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class Transform;
}  // namespace engine

// One sandwich part: a 2D body that decides from its own contacts when it has landed on the sandwich,
// announces the landing and later reports once that it has come to rest.
class SandwichStackPart : public engine::Behaviour {
public:
    enum class IngredientType : int32_t {
        None = 0,
        Bread = 1,
        Cheese = 2,
        Egg = 3,
        Meat = 4,
        Avocado = 5,
        Lettuce = 6,
        Onion = 7,
        Tomato = 8,
        TotalCount = 9,
    };
    using StackPartEvent = std::function<void(SandwichStackPart*)>;

    IngredientType ingredientType = IngredientType::None;
    float landedMass = 5.0f;
    bool startPart = false;
    engine::Ref<engine::GameObject> PartAbove;
    engine::DesignerEvent<> OnLand;
    EventWithObject OnLandWithObject;
    // Told once per part, with its scene object, when a landed part comes to rest.
    static inline engine::CallbackList<engine::GameObject*> OnMotionStopDelegate;
    engine::Ref<engine::ParticleSystem> landedParticles;
    engine::Ref<engine::Transform> landedParticlePosition;

    static engine::ListenerId AddOnLandStatic(StackPartEvent listener, const engine::Object* owner = nullptr);
    static void RemoveOnLandStatic(engine::ListenerId id);

    // Told when a part goes away, so a stack can drop it from its entries without looking at every one.
    static engine::ListenerId AddOnDestroyedStatic(StackPartEvent listener,
                                                   const engine::Object* owner = nullptr);
    static void RemoveOnDestroyedStatic(engine::ListenerId id);

    engine::Rigidbody2D* Rigidbody() const;
    bool Landed() const { return landed; }
    // Slower than the speed at which a landed part counts as come to rest (a static body always is).
    bool IsAtRest() const;
    // The highest top edge among the part's colliders, in world units.
    float Height() const;

    // Swaps the landing effect for a fresh instance of the given template.
    void ReplaceParticleSystem(const engine::Template& particlesTemplate);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Land();

    float motionDelegateTriggerVelocity = 0.25f;
    engine::Ref<engine::GameObject> vCam;
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    bool moving = true;
    static inline engine::CallbackList<SandwichStackPart*> OnLandStatic;
    static inline engine::CallbackList<SandwichStackPart*> OnDestroyedStatic;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    bool landed = false;
};
