/*
 * Has a spawner on a moved and turned holder build a template, then checks the object handed to
 * the OnSpawn listener. No frame runs between the call and the checks, so building and reporting
 * must both be finished when Spawn returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "game/stacking/SceneObjectSpawner.h"

using namespace engine;

TEST(SceneObjectSpawner, BuildsTheTemplateAtItsOwnPlaceUnderItselfAndReportsTheNewObject) {
    std::vector<GameObject*> reported;
    Engine engine;
    GameObject* holder = engine.activeScene().CreateObject("holder");
    holder->transform()->SetPositionAndRotation({2, 3, 0}, 90);
    auto* spawner = holder->AddComponent<SceneObjectSpawner>();
    spawner->OnSpawn.AddListener([&](GameObject* spawned) { reported.push_back(spawned); });
    engine.Frame();

    spawner->Spawn(Template("confetti", [](GameObject& root) { root.tag = "Effect"; }));

    ASSERT_EQ(reported.size(), 1u);
    GameObject* spawned = reported[0];
    EXPECT_EQ(spawned->tag, "Effect");
    EXPECT_EQ(spawned->transform()->parent(), holder->transform());
    // World coordinates equal to the holder's show that its placement was applied once, although
    // the object is also its child.
    EXPECT_NEAR(spawned->transform()->position().x, 2, 1e-5);
    EXPECT_NEAR(spawned->transform()->position().y, 3, 1e-5);
    EXPECT_NEAR(spawned->transform()->rotation(), 90, 1e-4);
}
