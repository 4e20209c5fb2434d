/*
 * Checks how an orthographic camera maps between screen pixels, viewport fractions and world
 * points, and how the main camera is chosen. Cameras are built in an engine's active scene, and
 * the expected points come from the view geometry: half the height is the orthographic size, and
 * half the width is that times the aspect. The aspect follows the global screen size, so a test
 * that resizes the screen has to restore it. The view is 5.625 by 10 units unless a test changes
 * the size or the aspect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
// Compares z as well as x and y, because the conversions carry the depth in front of the camera in
// z.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The camera lives on a new object in the active scene, so the pointer is good only as long as
// that object and the engine are. Repeated calls add further cameras and leave earlier ones in
// place.
Camera* MakeCamera(Engine& engine, Vector3 position, float roll, const char* tag = "MainCamera") {
    GameObject* o = engine.activeScene().CreateObject("camera");
    o->tag = tag;
    o->transform()->SetPositionAndRotation(position, roll);
    return o->AddComponent<Camera>();
}

// Half the view of the default 540×960 screen at orthographic size 5: 5 × 540 / 960 by 5.
constexpr float kHalfWidth = 2.8125f;
constexpr float kHalfHeight = 5;
}  // namespace

TEST(Camera, ScreenPointsLandWhereTheViewGeometrySaysAndComeBack) {
    struct Case {
        Vector3 cameraPosition;
        float roll;
        Vector3 screen;
        Vector3 world;
    };
    // Screen pixels count from the bottom left, so (270, 480) is the centre, and screen z is the
    // distance in front of the camera. In the last case pixel (270, 0) is 5 units below the
    // centre. A quarter turn takes (x, y) to (-y, x), so (0, -5) becomes (5, 0), and adding the
    // camera's (2, -1) gives (7, -1). Depth 5 from z -5 gives z 0.
    const Case cases[] = {
        {{0, 0, -10}, 0, {270, 480, 0}, {0, 0, -10}},
        {{0, 0, -10}, 0, {540, 960, 10}, {kHalfWidth, kHalfHeight, 0}},
        {{0, 0, -10}, 0, {0, 0, 0}, {-kHalfWidth, -kHalfHeight, -10}},
        {{3, 40, -10}, 0, {540, 0, 0}, {3 + kHalfWidth, 40 - kHalfHeight, -10}},
        // Rolled a quarter turn counter-clockwise, the top right corner of the screen swings to the upper
        // left.
        {{0, 0, -10}, 90, {540, 960, 0}, {-kHalfHeight, kHalfWidth, -10}},
        {{2, -1, 0}, 180, {540, 480, 0}, {2 - kHalfWidth, -1, 0}},
        {{2, -1, -5}, 90, {270, 0, 5}, {2 + kHalfHeight, -1, 0}},
    };
    Engine engine;
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(engine, c.cameraPosition, c.roll);
        SCOPED_TRACE(testing::Message()
                     << "camera (" << c.cameraPosition.x << ", " << c.cameraPosition.y << ") roll " << c.roll
                     << " screen (" << c.screen.x << ", " << c.screen.y << ")");
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        // The cameras share one engine, so each is switched off before the next case adds its own.
        cam->gameObject()->SetActive(false);
    }
}

TEST(Camera, ArbitraryPointsRoundTripForAnyPose) {
    Engine engine;
    Camera* cam = MakeCamera(engine, {}, 0);
    for (float roll : {0.f, 33.f, -120.f, 180.f}) {
        for (float size : {1.f, 5.f, 12.5f}) {
            cam->transform()->SetPositionAndRotation({-7, 19, -10}, roll);
            cam->orthographicSize = size;
            // The points needn't be in view: at size 1 the last one lies far outside it, and the
            // mapping must still extend there without clamping.
            for (Vector3 world : {Vector3{0, 0, 0}, Vector3{-7, 19, 3}, Vector3{100, -40, 0}}) {
                // Coordinates of up to 100 go through two float conversions, so the tolerance is
                // twice the default.
                ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world, 2e-3f);
            }
        }
    }
}

TEST(Camera, ViewportCentreIsTheCameraAndCornersSpanTheOrthographicSize) {
    Engine engine;
    Camera* cam = MakeCamera(engine, {4, 6, -10}, 0);
    cam->orthographicSize = 2;
    // Size 2 gives a half height of 2, and aspect 0.5 a half width of 1. Viewport (1, 1) is
    // therefore (4 + 1, 6 + 2) = (5, 8), and (0, 0) is (3, 4).
    cam->SetAspect(0.5f);
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 10}), {4, 6, 0});
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 0}), {5, 8, -10});
    ExpectNear(cam->WorldToViewportPoint({3, 4, 0}), {0, 0, 10});
}

TEST(Camera, AspectFollowsTheScreenUntilSet) {
    Engine engine;
    Camera* cam = MakeCamera(engine, {}, 0);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.f / 960.f);
    // No frame runs between the resize and the check, so the aspect has to be read from the screen
    // when asked for.
    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    // Pixels map over the new screen size.
    ExpectNear(cam->ScreenToWorldPoint({1000, 500, 0}), {10, 5, 0});
    cam->SetAspect(0.75f);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
    // The screen is still 1000 by 500, so dropping the override brings back 2 and not the 0.5625
    // the camera started with.
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    // The size is set through a static call and isn't tied to this camera, so the default goes
    // back for the tests that run later in the process.
    Screen::SetSize(540, 960);
}

TEST(Camera, ViewBoundsHoldTheRolledViewRectangle) {
    struct Case {
        float roll;
        Vector2 extents;
    };
    // An upright box around a rectangle rolled by r has half width w·|cos r| + h·|sin r|. At 45
    // degrees both half sides come to (2.8125 + 5) · 0.7071, about 5.524.
    const float diagonal = (kHalfWidth + kHalfHeight) * std::sqrt(0.5f);
    for (Case c : {Case{0, {kHalfWidth, kHalfHeight}}, Case{90, {kHalfHeight, kHalfWidth}},
                   Case{180, {kHalfWidth, kHalfHeight}}, Case{45, {diagonal, diagonal}}}) {
        Engine engine;
        Camera* cam = MakeCamera(engine, {1, 2, -10}, c.roll);
        const Bounds b = cam->worldViewBounds();
        EXPECT_NEAR(b.center.x, 1, 1e-4f) << "roll " << c.roll;
        EXPECT_NEAR(b.center.y, 2, 1e-4f) << "roll " << c.roll;
        EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f) << "roll " << c.roll;
        EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f) << "roll " << c.roll;
        // Every screen corner lies inside.
        for (Vector3 corner :
             {Vector3{0, 0, 0}, Vector3{540, 0, 0}, Vector3{0, 960, 0}, Vector3{540, 960, 0}}) {
            const Vector2 w = cam->ScreenToWorldPoint(corner);
            EXPECT_LE(std::fabs(w.x - b.center.x), b.extents.x + 1e-4f);
            EXPECT_LE(std::fabs(w.y - b.center.y), b.extents.y + 1e-4f);
        }
    }
}

// A camera drops out of the choice whether its object is deactivated or only the component is
// disabled; the test does one to each tagged camera.
TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera(engine, {}, 0, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(engine, {}, 0);
    Camera* second = MakeCamera(engine, {}, 0);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The list isn't limited by tag: the untagged camera is the one still enabled, so it alone
    // remains.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
    Destroy(untagged->gameObject());
    // A frame runs after Destroy so that the removal has taken effect before the list is read.
    engine.Frame();
    EXPECT_TRUE(Camera::allCameras().empty());
}
