/*
 * Checks how strongly a 2D light reaches a point, and the colour it adds there, for a global light
 * and for a point light.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Light2D.h"

using namespace engine;

// The type is left at its default, which must be global. The colour is scaled by the intensity
// without clamping, so blue becomes 1 · 2 = 2, while alpha stays 1.
TEST(Light2D, GlobalLightReachesEverywhereEvenly) {
    Engine engine;
    auto* light = engine.activeScene().CreateObject("sky")->AddComponent<Light2D>();
    light->color = {0.5f, 0.25f, 1, 1};
    light->intensity = 2;
    for (Vector2 p : {Vector2{0, 0}, Vector2{1000, -300}}) {
        EXPECT_FLOAT_EQ(light->AttenuationAt(p), 1);
        EXPECT_EQ(light->ContributionAt(p), (Color{1, 0.5f, 2, 1}));
    }
}

TEST(Light2D, PointLightFadesFromItsCentreToItsRadius) {
    Engine engine;
    GameObject* o = engine.activeScene().CreateObject("lamp");
    o->transform()->SetPosition({10, 10, 0});
    auto* light = o->AddComponent<Light2D>();
    light->lightType = Light2D::LightType::Point;
    light->pointRadius = 4;
    EXPECT_FLOAT_EQ(light->AttenuationAt({10, 10}), 1);
    float previous = 1;
    for (float d = 0.5f; d < 4; d += 0.5f) {
        const float a = light->AttenuationAt({10 + d, 10});
        EXPECT_LT(a, previous) << "distance " << d;
        EXPECT_GT(a, 0) << "distance " << d;
        // The same distance straight down must give the same value as to the right, so the fade
        // depends on distance alone.
        EXPECT_FLOAT_EQ(light->AttenuationAt({10, 10 - d}), a);
        previous = a;
    }
    // Exactly at the radius, 14 - 10 = 4, the light is already zero.
    EXPECT_FLOAT_EQ(light->AttenuationAt({14, 10}), 0);
    EXPECT_FLOAT_EQ(light->AttenuationAt({30, 10}), 0);
    EXPECT_EQ(light->ContributionAt({30, 10}), (Color{0, 0, 0, 1}));
}
