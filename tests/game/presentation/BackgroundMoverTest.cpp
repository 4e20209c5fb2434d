/*
 * Checks that a BackgroundMover places its layer from the position of the object tagged "VCam".
 * The first frame is when the layer looks for that camera; later frames scale the camera's x and y
 * by moveScale. Without a camera the layer keeps its own position.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/presentation/BackgroundMover.h"

using engine::GameObject;
using engine::Vector3;

TEST(BackgroundMover, FollowsTheCameraByAFractionOfItsMovement) {
    struct Case {
        float moveScale;
        Vector3 camera, layer;
    };
    // A scale of 0.5 turns a camera at {2, 10, -10} into {1, 5, 0}: z becomes 0 instead of
    // following the camera. The layer's starting {7, 7, 4} drops out, so a scale of 0 puts it at
    // the origin.
    for (const Case c : {Case{0.5f, {2, 10, -10}, {1, 5, 0}}, Case{0.25f, {-4, 8, 3}, {-1, 2, 0}},
                         Case{0, {3, 3, 3}, {0, 0, 0}}}) {
        engine::Engine engine;
        engine::Scene& scene = engine.activeScene();
        GameObject* vcam = scene.CreateObject("VirtualCamera");
        vcam->tag = "VCam";
        GameObject* layer = scene.CreateObject("Layer");
        layer->transform()->SetLocalPosition({7, 7, 4});
        layer->AddComponent<BackgroundMover>()->moveScale = c.moveScale;
        // The camera must exist and be tagged before this frame, or the layer would not find it.
        engine.Frame();

        vcam->transform()->SetLocalPosition(c.camera);
        engine.Frame();
        EXPECT_EQ(layer->transform()->localPosition(), c.layer);
    }
}

TEST(BackgroundMover, FindsTheCameraOnItsFirstFrame) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    GameObject* layer = scene.CreateObject("Layer");
    layer->transform()->SetLocalPosition({7, 7, 4});
    layer->AddComponent<BackgroundMover>();
    engine.Frame();
    EXPECT_EQ(layer->transform()->localPosition(), (Vector3{7, 7, 4}));

    // A camera tagged later is never found: the layer looked on its first frame only.
    GameObject* vcam = scene.CreateObject("VirtualCamera");
    vcam->tag = "VCam";
    vcam->transform()->SetLocalPosition({2, 2, 0});
    engine.Frame();
    EXPECT_EQ(layer->transform()->localPosition(), (Vector3{7, 7, 4}));
}
