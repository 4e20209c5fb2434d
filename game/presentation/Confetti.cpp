/*
 * Registers one shared component in Awake and plays the particle system taken from its own object,
 * if it has one.
 */
#include "game/presentation/Confetti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

void Confetti::Awake() {
    if (Instance && Instance.get() != this)
        gameObject()->scene()->Destroy(gameObject());
    else
        Instance = this;
    particles = gameObject()->GetComponent<engine::ParticleSystem>();
}

void Confetti::Play() {
    if (particles) particles->Play();
}
