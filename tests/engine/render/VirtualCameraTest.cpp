/*
 * Runs virtual cameras through the real engine loop and checks where they put the main camera.
 * Each test creates an Engine and then a Rig, which keeps raw pointers into that engine's active
 * scene, so the engine has to outlive the rig. The test sets fields on the virtual camera, moves
 * the target, calls Frame with a fixed step and compares positions. The rig position is the
 * followed place without noise, and the camera position is the final result with noise, so their
 * difference is the shake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {
// The fixed step turns frame counts into seconds: 15 frames are 0.25 s and 600 frames are 10 s.
constexpr float kFrame = 1.f / 60;

// A main camera, a target and a virtual camera following it with no offset in x and y.
struct Rig {
    explicit Rig(Engine& engine, Vector2 damping) {
        GameObject* c = engine.activeScene().CreateObject("Main Camera");
        c->tag = "MainCamera";
        camera = c->AddComponent<Camera>();
        target = engine.activeScene().CreateObject("target")->transform();
        vcam = engine.activeScene().CreateObject("vcam")->AddComponent<VirtualCamera>();
        vcam->follow = target;
        // The targets stay at z 0, so this offset puts the followed position at z -10.
        vcam->followOffset = {0, 0, -10};
        vcam->damping = damping;
    }
    Vector3 cameraPosition() const { return camera->transform()->position(); }
    Vector3 rigPosition() const { return vcam->transform()->position(); }

    Camera* camera;
    Transform* target;
    VirtualCamera* vcam;
};

// The target never moves and damping is off, so any change along the returned path comes from
// noise. Each call builds a new engine, which starts the run from the same state.
std::vector<Vector3> ShakenCameraPath(float amplitudeGain) {
    Engine engine;
    Rig rig(engine, {0, 0});
    rig.vcam->noise.amplitudeGain = amplitudeGain;
    std::vector<Vector3> path;
    for (int i = 0; i < 120; ++i) {
        engine.Frame(kFrame);
        path.push_back(rig.cameraPosition());
    }
    return path;
}
}  // namespace

TEST(VirtualCamera, SnapsToTheTargetOnItsFirstFrameAndDrivesTheMainCamera) {
    Engine engine;
    // With a damping of 1 s, one frame would cover under 2% of the way, so landing exactly on the
    // target shows that the first frame ignores damping.
    Rig rig(engine, {1, 1});
    rig.target->SetPosition({3, 7, 0});
    engine.Frame(kFrame);
    EXPECT_EQ(rig.rigPosition(), (Vector3{3, 7, -10}));
    EXPECT_EQ(rig.cameraPosition(), (Vector3{3, 7, -10}));
}

TEST(VirtualCamera, WithoutDampingTracksTheTargetExactlyEveryFrame) {
    Engine engine;
    Rig rig(engine, {0, 0});
    for (int i = 0; i < 30; ++i) {
        rig.target->SetPosition({0.3f * i, -1.7f * i, 0});
        engine.Frame(kFrame);
        EXPECT_EQ(rig.cameraPosition(), (rig.target->position() + Vector3{0, 0, -10})) << "frame " << i;
    }
}

TEST(VirtualCamera, DampedRigClosesTheGapByTheTimeConstantAndConverges) {
    Engine engine;
    Rig rig(engine, {0.5f, 0.25f});
    // This frame uses up the first-frame snap while the target is still at the origin. Without it
    // the rig would jump straight to (4, 8) and there would be no gap to measure.
    engine.Frame(kFrame);
    rig.target->SetPosition({4, 8, 0});
    float previousGap = INFINITY;
    for (int i = 0; i < 15; ++i) {  // a quarter of a second: one time constant of y
        engine.Frame(kFrame);
        // The 2D distance leaves out z, where the offset keeps rig and target 10 units apart for
        // good.
        const float gap = Vector2::Distance(rig.rigPosition(), rig.target->position());
        EXPECT_LT(gap, previousGap);
        previousGap = gap;
    }
    // After one time constant an exponential approach has 1/e of the gap left.
    EXPECT_NEAR((8 - rig.rigPosition().y) / 8, std::exp(-1.f), 0.01f);
    // For x a quarter of a second is only half a time constant, so exp(-0.5), about 0.61 of the 4
    // units, is still left.
    EXPECT_NEAR((4 - rig.rigPosition().x) / 4, std::exp(-0.5f), 0.01f);
    engine.RunFrames(600);
    EXPECT_NEAR(rig.rigPosition().x, 4, 1e-3f);
    EXPECT_NEAR(rig.rigPosition().y, 8, 1e-3f);
    EXPECT_EQ(rig.cameraPosition(), rig.rigPosition());
}

TEST(VirtualCamera, TrailsAMovingTargetBySpeedTimesDampingPerAxis) {
    Engine engine;
    Rig rig(engine, {1, 0.5f});
    const Vector2 velocity{2, -6};
    for (int i = 0; i < 600; ++i) {
        rig.target->SetPosition(velocity * (kFrame * static_cast<float>(i)));
        engine.Frame(kFrame);
    }
    // A steadily moving target ends up ahead by speed times damping: 2 * 1 = 2 units in x and -6 *
    // 0.5 = -3 in y. Ten seconds let the start-up phase fade, and the 3% tolerance absorbs the
    // effect of moving in whole frames.
    const Vector2 lag = Vector2(rig.target->position()) - Vector2(rig.rigPosition());
    EXPECT_NEAR(lag.x, velocity.x * 1, 0.03f * std::fabs(velocity.x * 1));
    EXPECT_NEAR(lag.y, velocity.y * 0.5f, 0.03f * std::fabs(velocity.y * 0.5f));
}

TEST(VirtualCamera, DeadZoneLetsTheTargetRoamBeforeTheRigMoves) {
    struct Case {
        float targetX;
        float expectedRigX;
    };
    // The dead zone size is a full width, so 1 allows 0.5 to each side. A target at 0.4 or exactly
    // at -0.5 moves nothing; one at 2 pulls the rig only until it is back on the edge, to 2 - 0.5
    // = 1.5.
    for (Case c : {Case{0.4f, 0}, Case{-0.5f, 0}, Case{2, 1.5f}, Case{-3, -2.5f}}) {
        Engine engine;
        Rig rig(engine, {0, 0});
        rig.vcam->deadZone = {1, 1};
        engine.Frame(kFrame);
        rig.target->SetPosition({c.targetX, 0, 0});
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(rig.rigPosition().x, c.expectedRigX) << "target x " << c.targetX;
    }
}

// The gain is not set here, so the test also pins the default: a new virtual camera does not
// shake. Roll is no part of the noise and still reaches the camera.
TEST(VirtualCamera, ZeroAmplitudeGainLeavesTheCameraOnTheRig) {
    Engine engine;
    Rig rig(engine, {0, 0});
    rig.vcam->roll = 12;
    for (int i = 0; i < 60; ++i) {
        engine.Frame(kFrame);
        EXPECT_EQ(rig.cameraPosition(), rig.rigPosition());
        EXPECT_FLOAT_EQ(rig.camera->transform()->rotation(), 12);
    }
}

TEST(VirtualCamera, NoiseShakesWithinTheProfileScaledByGain) {
    Engine engine;
    Rig rig(engine, {0, 0});
    rig.vcam->noise.amplitudeGain = 3;
    rig.vcam->noise.positionAmplitude = {0.1f, 0.2f};
    rig.vcam->noise.rollAmplitude = 2;
    // The quarter turn would swap the x and y limits if the position shake turned with the view.
    // The checks below keep x within 0.1 * 3 and y within 0.2 * 3, along the world axes.
    rig.vcam->roll = 90;
    float largestX = 0, largestRoll = 0;
    for (int i = 0; i < 300; ++i) {
        engine.Frame(kFrame);
        const Vector3 shake = rig.cameraPosition() - rig.rigPosition();
        EXPECT_LE(std::fabs(shake.x), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(shake.y), 0.6f + 1e-5f);
        EXPECT_FLOAT_EQ(shake.z, 0);
        const float rollShake = rig.camera->transform()->rotation() - 90;
        EXPECT_LE(std::fabs(rollShake), 6 + 1e-4f);
        EXPECT_NEAR(shake.x, rig.vcam->noiseOffset().x, 1e-5f);
        largestX = std::max(largestX, std::fabs(shake.x));
        largestRoll = std::max(largestRoll, std::fabs(rollShake));
    }
    // Upper limits alone would also pass with no shake at all, so the largest values must show
    // real movement.
    EXPECT_GT(largestX, 0.05f);
    EXPECT_GT(largestRoll, 0.5f);
}

TEST(VirtualCamera, NoiseIsTheSameEveryRunWhateverTheRandomSource) {
    Random::InitState(1);
    const std::vector<Vector3> first = ShakenCameraPath(1);
    Random::InitState(999);
    // Another seed and 17 discarded draws leave the shared generator in a different state, so
    // equal paths mean that the noise does not depend on it.
    for (int i = 0; i < 17; ++i) Random::NextUInt();
    const std::vector<Vector3> second = ShakenCameraPath(1);
    EXPECT_EQ(first, second);
    // Two motionless paths would be equal too; this makes sure the camera moved.
    EXPECT_NE(first.front(), first.back());
}

TEST(VirtualCamera, CameraRollAddsTheRigRotationAndRoll) {
    Engine engine;
    Rig rig(engine, {0, 0});
    rig.vcam->transform()->SetRotation(180);  // a flipped view, as a gameplay modifier sets it
    rig.vcam->roll = 10;
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(rig.camera->transform()->rotation(), 190);
}

TEST(VirtualCamera, HighestPriorityLiveRigWinsAndTiesGoToTheLastEnabled) {
    Engine engine;
    Rig rig(engine, {0, 0});
    rig.target->SetPosition({1, 0, 0});
    GameObject* other = engine.activeScene().CreateObject("wide shot");
    other->transform()->SetPosition({50, 50, -10});
    // This camera has no follow target and therefore stays where its transform was put.
    auto* wide = other->AddComponent<VirtualCamera>();
    wide->priority = 20;
    engine.Frame(kFrame);
    EXPECT_TRUE(wide->IsLive());
    EXPECT_EQ(rig.cameraPosition(), (Vector3{50, 50, -10}));
    wide->SetEnabled(false);
    engine.Frame(kFrame);
    EXPECT_EQ(VirtualCamera::Live(), rig.vcam);
    EXPECT_EQ(rig.cameraPosition(), (Vector3{1, 0, -10}));
    wide->priority = rig.vcam->priority;
    wide->SetEnabled(true);
    // No frame runs after the camera is enabled again, so Live() has to reflect the change at
    // once.
    EXPECT_EQ(VirtualCamera::Live(), wide);
}
