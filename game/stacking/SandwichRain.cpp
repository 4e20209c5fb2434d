#include "game/stacking/SandwichRain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float RandomT() {
    return engine::Random::Presentation().value();
}
}  // namespace

float SandwichRain::NextPause() const {
    return Lerp(minTimeBetweenSpawns, maxTimeBetweenSpawns, RandomT());
}

void SandwichRain::Start() {
    SpawnRain();
    nextSpawnTime = engine::Time::time() + NextPause();
}

void SandwichRain::Update() {
    // Counted from the last scheduled time, so after a stall one piece a frame comes until it has caught up.
    if (nextSpawnTime < engine::Time::time()) {
        SpawnRain();
        nextSpawnTime += NextPause();
    }
}

void SandwichRain::SpawnRain() {
    if (rainParts.empty() || !leftMarker || !rightMarker) return;
    auto& random = engine::Random::Presentation();
    const engine::Template& recipe =
        rainParts[static_cast<size_t>(random.Range(0, static_cast<int>(rainParts.size())))];
    const engine::Vector3 left = leftMarker->transform()->position();
    const engine::Vector3 right = rightMarker->transform()->position();
    const float along = RandomT();
    const engine::Vector3 at = left + (right - left) * along;
    const float spin = Lerp(minRotationSpeed, maxRotationSpeed, RandomT());
    const float rotation = spin * RandomT();

    engine::GameObject* piece = gameObject()->scene()->Instantiate(recipe, at, rotation, transform());
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    if (!body) {
        // It would hang where it was made for as long as the menu shows.
        engine::Log::Error("SandwichRain: the piece '" + recipe.name() + "' has no 2D body; it is removed");
        gameObject()->scene()->Destroy(piece);
        return;
    }
    // The spin is authored in degrees per second, so it is given as that angular speed (an impulse would
    // turn each piece at a speed set by its own inertia).
    body->SetAngularVelocity(spin);
    body->SetVelocity({0, -Lerp(minFallSpeed, maxFallSpeed, RandomT())});
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
}
