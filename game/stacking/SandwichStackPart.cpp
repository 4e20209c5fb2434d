#include "game/stacking/SandwichStackPart.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/stacking/GameEvents.h"

engine::ListenerId SandwichStackPart::AddOnLandStatic(StackPartEvent listener, const engine::Object* owner) {
    return OnLandStatic.Add(std::move(listener), owner);
}

void SandwichStackPart::RemoveOnLandStatic(engine::ListenerId id) {
    OnLandStatic.Remove(id);
}

engine::ListenerId SandwichStackPart::AddOnDestroyedStatic(StackPartEvent listener,
                                                           const engine::Object* owner) {
    return OnDestroyedStatic.Add(std::move(listener), owner);
}

void SandwichStackPart::RemoveOnDestroyedStatic(engine::ListenerId id) {
    OnDestroyedStatic.Remove(id);
}

engine::Rigidbody2D* SandwichStackPart::Rigidbody() const {
    return rigidbody.get();
}

bool SandwichStackPart::IsAtRest() const {
    const engine::Rigidbody2D* body = rigidbody.get();
    return !body || body->bodyType() == engine::RigidbodyType2D::Static ||
           body->velocity().magnitude() < motionDelegateTriggerVelocity;
}

float SandwichStackPart::Height() const {
    float top = std::numeric_limits<float>::lowest();
    for (const auto& collider : colliders)
        if (collider) top = std::max(top, collider->bounds().max().y);
    return top;
}

void SandwichStackPart::Awake() {
    vCam = engine::GameObject::FindWithTag("VCam");
    rigidbody = gameObject()->GetComponent<engine::Rigidbody2D>();
    for (engine::Collider2D* collider : gameObject()->GetComponents<engine::Collider2D>())
        colliders.emplace_back(collider);
}

void SandwichStackPart::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (landed || !other || !other->CompareTag("SandwichPart")) return;
    const SandwichStackPart* otherPart = other->GetComponent<SandwichStackPart>();
    if (!PartAbove && otherPart && !otherPart->PartAbove) {
        // Whichever of the two is lower records the other as resting on it; the upper one has landed.
        if (transform()->position().y < other->transform()->position().y) {
            PartAbove = other;
            // Touched from above before landing itself (the bottom part, in practice): not on the stack,
            // so its rest is worth no bonus and it has nothing more to report.
            SetEnabled(false);
        } else {
            Land();
        }
        landed = true;
    }
    if (rigidbody) rigidbody->SetMass(landedMass);
}

void SandwichStackPart::Land() {
    // Back in the per-step list to watch for its rest (contacts reached it while it waited disabled).
    SetEnabled(true);
    if (landedParticles) landedParticles->Play();
    OnLand.Invoke();
    OnLandStatic.Invoke(this);  // the stack appends this part here, before OnLandWithObject listeners run
    OnLandWithObject.Invoke(gameObject());
    GameEvents::OnLandPart.Invoke(ingredientType);
    if (vCam) vCam->SendMessage("TriggerShake");
}

void SandwichStackPart::FixedUpdate() {
    if (!landed) {
        // Nothing to watch until it lands: out of the per-step list meanwhile (a tall stack of frozen parts
        // would otherwise cost a call each per step). Landing enables it again.
        SetEnabled(false);
        return;
    }
    if (!moving || !rigidbody) return;
    if (rigidbody->velocity().magnitude() < motionDelegateTriggerVelocity) {
        moving = false;
        OnMotionStopDelegate.Invoke(gameObject());
        // Contacts still arrive while disabled; the landed check ignores them.
        SetEnabled(false);
    }
}

void SandwichStackPart::OnDestroy() {
    OnDestroyedStatic.Invoke(this);
}

void SandwichStackPart::ReplaceParticleSystem(const engine::Template& particlesTemplate) {
    if (!landedParticlePosition) return;
    engine::Transform* holder = landedParticlePosition.get();
    // Destroying an active child takes its descendants along; inactive children stay.
    for (engine::Transform* child : holder->children())
        if (child->gameObject()->activeInHierarchy()) engine::Destroy(child->gameObject());
    // At the holder's own place, so only the template's local placement shows.
    engine::GameObject* effect =
        engine::Instantiate(particlesTemplate, holder->position(), holder->rotation(), holder);
    landedParticles = effect->GetComponentInChildren<engine::ParticleSystem>();
}
