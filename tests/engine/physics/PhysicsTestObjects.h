/*
 * Shared helpers for the physics tests: one builds a box object in a scene, the other compares
 * vectors.
 */
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

// A box-shaped scene object: a BoxCollider2D, and a Rigidbody2D of the given type unless there is none.
inline engine::GameObject* AddBox(engine::Scene& scene, std::string name, engine::Vector2 position,
                                  engine::Vector2 size, std::optional<engine::RigidbodyType2D> body,
                                  engine::Transform* parent = nullptr) {
    engine::GameObject* o = scene.CreateObject(std::move(name), parent);
    // A world position even under a parent. It is set before the components are added, so that
    // they start out in place.
    o->transform()->SetPosition(position);
    if (body) o->AddComponent<engine::Rigidbody2D>()->SetBodyType(*body);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return o;
}

// The tolerance holds for each axis by itself, not for the distance.
inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
