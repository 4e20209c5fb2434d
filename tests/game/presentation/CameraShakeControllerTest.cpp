/*
 * Checks how long and how strongly a landing shakes the virtual camera. The "TriggerShake" message
 * raises the camera's noise gain to shakeAmount, and a timed task sets it back to 0 once
 * shakeLength has passed in game time. A game start sets the amount afresh, taking the camera
 * shake modifier into account. The tests step the engine with fixed frame lengths, so the moment a
 * shake ends can be worked out.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "game/presentation/CameraShakeController.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/Tracker.h"

using engine::GameObject;

namespace {

// The virtual camera's object as the stacking scene has it: tagged "VCam", with the shake beside the rig.
struct ShakeScene {
    explicit ShakeScene(engine::Engine& engine, float amount = 3, float length = 0.2f) {
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        vcam = scene.CreateObject("VirtualCamera");
        vcam->tag = "VCam";
        camera = vcam->AddComponent<engine::VirtualCamera>();
        // Sits on the tagged object itself, because Land finds its target by tag and sends the
        // message to that object.
        shake = vcam->AddComponent<CameraShakeController>();
        shake->shakeAmount = amount;
        shake->shakeLength = length;
        scene.EndBuild();
    }
    // What a landing part does.
    void Land() { GameObject::FindWithTag("VCam")->SendMessage("TriggerShake"); }
    float Gain() const { return camera->noise.amplitudeGain; }

    GameObject* vcam;
    engine::VirtualCamera* camera;
    CameraShakeController* shake;
};

void Frames(engine::Engine& engine, int count, float delta) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
}

}  // namespace

TEST(CameraShakeController, ALandingShakesForTheShakeLength) {
    engine::Engine engine;
    ShakeScene s(engine, 3, 0.2f);
    EXPECT_EQ(s.Gain(), 0);

    s.Land();
    EXPECT_EQ(s.Gain(), 3);
    // Three frames make 0.18 s, still short of 0.2; the fourth makes 0.24 and ends the shake.
    Frames(engine, 3, 0.06f);
    EXPECT_EQ(s.Gain(), 3);
    Frames(engine, 1, 0.06f);
    EXPECT_EQ(s.Gain(), 0);
}

TEST(CameraShakeController, OverlappingShakesEndWithTheEarliest) {
    engine::Engine engine;
    ShakeScene s(engine, 3, 0.2f);
    s.Land();
    Frames(engine, 2, 0.06f);
    s.Land();  // 0.12 s after the first
    Frames(engine, 1, 0.06f);
    EXPECT_EQ(s.Gain(), 3);

    // The second shake would last until 0.32 s, but the first one's end clears the shared gain.
    // Two more frames reach 0.36 s, so the second end passes as well and must leave the gain at 0.
    Frames(engine, 1, 0.06f);  // 0.24 s: the first shake is over, the second still waits
    EXPECT_EQ(s.Gain(), 0);
    Frames(engine, 2, 0.06f);
    EXPECT_EQ(s.Gain(), 0);
}

TEST(CameraShakeController, AShakeLastsInGameTime) {
    engine::Engine engine;
    ShakeScene s(engine, 3, 0.2f);
    engine::Time::SetTimeScale(0.5f);
    s.Land();
    Frames(engine, 3, 0.1f);  // 0.3 s of real time, 0.15 s of game time
    // Read into a local so that the time scale, which is static, is back at 1 before the checks.
    // At half speed five frames of 0.1 s give 0.25 s of game time, past the 0.2 s length.
    const float midway = s.Gain();
    Frames(engine, 2, 0.1f);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(midway, 3);
    EXPECT_EQ(s.Gain(), 0);
}

TEST(CameraShakeController, GameStartResetsTheShakeAmount) {
    engine::Engine engine;
    ShakeScene s(engine, 3, 0.2f);
    s.shake->shakeAmount = 50;  // a stronger shake left from the previous game
    s.Land();
    EXPECT_EQ(s.Gain(), 50);
    // Lets the strong shake run out, 0.30 s against 0.2, so its end cannot clear the gain of the
    // next one.
    Frames(engine, 5, 0.06f);

    // The delegate is static, so the call reaches the controller without going through the scene.
    // The expected 3 is the amount set during the build, not the 50 written later.
    Tracker::GameStartDelegate.Invoke();
    s.Land();
    EXPECT_EQ(s.Gain(), 3);
}

TEST(CameraShakeController, LeavesTheGameStartListWhenDisabled) {
    engine::Engine engine;
    ShakeScene s(engine, 3, 0.2f);
    s.shake->SetEnabled(false);
    s.shake->shakeAmount = 50;
    Tracker::GameStartDelegate.Invoke();
    EXPECT_EQ(s.shake->shakeAmount, 50);
}

TEST(CameraShakeController, AShakeDiesWithItsCamera) {
    engine::Engine engine;
    ShakeScene s(engine, 3, 0.2f);
    s.Land();
    // Destroyed in the middle of a shake, with its end still pending. The frames that follow run
    // to 0.30 s, past the moment that task was due, and the fixture's pointers must not be used
    // again.
    engine.activeScene().Destroy(s.vcam);
    Frames(engine, 5, 0.06f);  // the task must not touch the gone camera
    EXPECT_EQ(GameObject::FindWithTag("VCam"), nullptr);
}

TEST(CameraShakeController, TheStrongerShakeModifierIsReadAtGameStart) {
    for (bool stronger : {false, true}) {
        engine::Engine engine;
        auto* registry = engine.activeScene().CreateObject("Modifiers")->AddComponent<ModifiersManager>();
        // Set before the controller exists, yet the first landing still shakes by 3: the modifier
        // takes effect at game start, not when the controller wakes.
        registry->SetModifier(GameplayModifiers::IncreaseCameraShake, stronger);
        ShakeScene s(engine, 3, 0.2f);
        s.Land();
        EXPECT_EQ(s.Gain(), 3);  // before the game starts, the designer's amount
        Frames(engine, 5, 0.06f);

        Tracker::GameStartDelegate.Invoke();
        s.Land();
        EXPECT_EQ(s.Gain(), stronger ? CameraShakeController::increasedShakeAmount : 3);
    }
}
