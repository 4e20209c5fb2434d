/*
 * Checks that a spawn point takes its y from the stack's top part plus a set height, once by
 * itself and afterwards on request. The stack needs a frame to find a new top before the point is
 * asked to move.
 */
#include <gtest/gtest.h>

#include "StackingTestScene.h"
#include "engine/core/Engine.h"
#include "game/stacking/SpawnLocation.h"

using namespace engine;
using namespace stacking_test;

TEST(SpawnLocation, StandsTheSetHeightAboveTheTopPartOnItsFirstFrameAndWhenAsked) {
    Engine engine;
    StackScene s(engine);
    GameObject* point = engine.activeScene().CreateObject("SpawnPoint");
    point->transform()->SetPosition({1.5f, 20, 0.3f});
    auto* location = point->AddComponent<SpawnLocation>();
    location->heightAboveStack.constantVariable = 4;
    location->stack = s.stack;
    engine.Frame();
    EXPECT_EQ(point->transform()->position(), (Vector3{1.5f, 4, 0.3f})) << "the bottom part sits at y 0";

    SandwichStackPart* part =
        s.Part(PartTemplate(Type::Egg, false, RigidbodyType2D::Kinematic), {0, 2.5f, 0});
    s.stack->AddSandwichPart(part);
    engine.Frame();  // the stack finds its new top
    EXPECT_NEAR(point->transform()->position().y, 4, 1e-5) << "only the first frame moves it by itself";

    // The new top is at 2.5, so y becomes 2.5 + 4 = 6.5; x and z stay as placed.
    location->UpdatePosition();
    EXPECT_EQ(point->transform()->position(), (Vector3{1.5f, 6.5f, 0.3f}));
}
