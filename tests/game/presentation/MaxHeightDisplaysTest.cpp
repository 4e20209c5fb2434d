/*
 * Checks the displays that follow the best height and the score. They are driven by static calls
 * and events rather than by polling, so a label or marker is read right after the call, without
 * running a frame. The height text and the marker follow SandwichStack, the marker also goes back
 * when the timer expires, and the part count follows the score event. Being disabled cuts a
 * display off from these calls.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/MaxHeightIndicatorDisplay.h"
#include "game/presentation/MaxHeightTextDisplay.h"
#include "game/presentation/ScoreDisplays.h"
#include "game/rules/GameTimer.h"
#include "game/rules/ScoreSystem.h"
#include "game/stacking/StackingTestScene.h"

using engine::GameObject;

namespace {

// The label is added first and starts as "stale", so an empty text later proves that the display
// found it and cleared it. Prefix and multiplier are set after the display is already enabled,
// which works because they are read when a height arrives.
MaxHeightTextDisplay* AddHeightText(engine::Scene& scene, const std::string& prefix, int multiplier) {
    GameObject* o = scene.CreateObject("HeightText");
    o->AddComponent<engine::TextLabel>()->text = "stale";
    auto* display = o->AddComponent<MaxHeightTextDisplay>();
    display->prefix = prefix;
    display->heightMultiplier = multiplier;
    return display;
}

}  // namespace

TEST(MaxHeightTextDisplay, ShowsTheHeightWithTwoDecimals) {
    struct Case {
        const char* prefix;
        int multiplier;
        float height;
        const char* text;
    };
    // The multiplier applies before rounding: 12.3456 times 10 is 123.456, shown as 123.46,
    // whereas rounding first would give 123.50.
    const Case cases[] = {
        {"", 1, 3.25f, "3.25m"},  {"", 1, 3, "3.00m"},           {"Best ", 2, 1.5f, "Best 3.00m"},
        {"", 1, 0.126f, "0.13m"}, {"", 10, 12.3456f, "123.46m"}, {"", 1, 0, "0.00m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Engine engine;
        MaxHeightTextDisplay* display = AddHeightText(engine.activeScene(), c.prefix, c.multiplier);
        SandwichStack::SetMaxHeightReached(c.height);
        EXPECT_EQ(display->text->text, c.text);
    }
}

TEST(MaxHeightTextDisplay, ReadsEmptyAfterBeingEnabledUntilTheNextNewHeight) {
    engine::Engine engine;
    // Reported before the display exists. The display does not catch up with it on being enabled,
    // and a frame does not change that.
    SandwichStack::SetMaxHeightReached(2);
    MaxHeightTextDisplay* display = AddHeightText(engine.activeScene(), "", 1);
    EXPECT_EQ(display->text->text, "");
    engine.Frame();
    EXPECT_EQ(display->text->text, "");

    SandwichStack::SetMaxHeightReached(2.5f);
    EXPECT_EQ(display->text->text, "2.50m");

    // While inactive it misses the 3 and keeps its old text. Enabling it again blanks the label
    // instead of showing the missed height.
    display->gameObject()->SetActive(false);
    SandwichStack::SetMaxHeightReached(3);
    EXPECT_EQ(display->text->text, "2.50m");
    display->gameObject()->SetActive(true);
    EXPECT_EQ(display->text->text, "");
}

TEST(MaxHeightTextDisplay, ShowsEveryChangeOfTheShownValueWhateverHappenedToTheLabelMeanwhile) {
    engine::Engine engine;
    MaxHeightTextDisplay* display = AddHeightText(engine.activeScene(), "", 1);
    engine::TextLabel& label = *display->text;
    struct Step {
        const char* what;
        float height;
        const char* text;
    };
    // Heights may go down as well as up here: the setter passes on what it is given. 1.231 and
    // 1.234 both read 1.23, and going back to 1.231 after 1.24 must update the label again. NaN is
    // still formatted and gets its unit like a number.
    const Step steps[] = {
        {"first height", 1.231f, "1.23m"},
        {"the same hundredths", 1.234f, "1.23m"},
        {"rounded up to the next", 1.236f, "1.24m"},
        {"back to a value shown before", 1.231f, "1.23m"},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), "nanm"},
    };
    for (const Step& s : steps) {
        SandwichStack::SetMaxHeightReached(s.height);
        EXPECT_EQ(label.text, s.text) << s.what;
    }
    // A label blanked or a prefix changed by other code shows the value at the next height, same number or not.
    SandwichStack::SetMaxHeightReached(2);
    label.text = "";
    SandwichStack::SetMaxHeightReached(2);
    EXPECT_EQ(label.text, "2.00m");
    display->prefix = "Best ";
    SandwichStack::SetMaxHeightReached(2);
    EXPECT_EQ(label.text, "Best 2.00m");
}

namespace {

// The sandwich over a bottom part whose top is at y 0.25, a camera, and the marker beside it.
struct MarkerScene {
    // The marker is given its stack but no camera, so the camera carries the MainCamera tag for it
    // to be found by. Everything is set before EndBuild, because the marker takes its starting
    // place when it wakes.
    explicit MarkerScene(engine::Engine& engine, engine::Vector3 cameraAt = {0, 2.5f, -10}) : stack(engine) {
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition(cameraAt);
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 6;
        GameObject* o = scene.CreateObject("Marker");
        // The width of 0.6 is where the 0.3 in Start() comes from; change both together.
        o->AddComponent<engine::SpriteRenderer>()->size = {0.6f, 0.1f};
        marker = o->AddComponent<MaxHeightIndicatorDisplay>();
        marker->stack = stack.stack;
        scene.EndBuild();
    }

    // Where the marker waits: the view's right edge mirrored about x = 0, moved in by half the marker.
    engine::Vector3 Start() const {
        // The orthographic size is half the view's height, so times the aspect it gives half the
        // width: 6 * 540 / 960 = 3.375.
        const float halfView = camera->orthographicSize * camera->aspect();
        return {-(camera->transform()->position().x + halfView) + 0.3f, 0,
                -camera->transform()->position().z};
    }
    engine::Vector3 At() const { return marker->transform()->position(); }

    stacking_test::StackScene stack;
    engine::Camera* camera = nullptr;
    MaxHeightIndicatorDisplay* marker = nullptr;
};

void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(MaxHeightIndicatorDisplay, StartsAtTheLeftEdgeOfTheViewAtHeightZero) {
    engine::Engine engine;
    MarkerScene s(engine);
    // Written out rather than taken from Start(), so that helper is checked too: -3.375 + 0.3 =
    // -3.075. The camera's height of 2.5 has no effect on y.
    ExpectNear(s.At(), {-(6 * 540.f / 960.f) + 0.3f, 0, 10});
}

TEST(MaxHeightIndicatorDisplay, MirrorsTheRightEdgeWhenTheCameraIsOffCentre) {
    engine::Engine engine;
    MarkerScene s(engine, {1, 0, -10});
    ExpectNear(s.At(), s.Start());
    // With the camera at x = 1 the right edge is at 4.375, so the marker waits at -4.375 + 0.3 =
    // -4.075.
    EXPECT_NEAR(s.At().x, -(1 + 6 * 540.f / 960.f) + 0.3f, 1e-4f);
}

TEST(MaxHeightIndicatorDisplay, ClimbsToTheBestTopAndGoesBackWhenTimeRunsOut) {
    engine::Engine engine;
    MarkerScene s(engine);
    const float startX = s.At().x;

    SandwichStack::SetMaxHeightReached(3);
    // The height counts from the top of the bottom part, so 3 becomes y 3.25. Only x is kept from
    // the waiting place; z goes from 10 to 0.
    ExpectNear(s.At(), {startX, 3 + 0.25f, 0});
    EXPECT_FLOAT_EQ(s.At().y, s.stack.stack->MaxYPosReached());

    // The event is static, so no timer has to exist in the scene.
    GameTimer::OnTimeExpiredStatic.Invoke();
    ExpectNear(s.At(), s.Start());
}

TEST(ScoreDisplays, ShowsThePartCountOnEveryScoreChangeWhileEnabled) {
    // The score is static and outlives the engine, so it is put back at the end for the tests that
    // follow.
    const int before = ScoreSystem::CurrentScore;
    engine::Engine engine;
    GameObject* o = engine.activeScene().CreateObject("PartCount");
    auto* label = o->AddComponent<engine::TextLabel>();
    label->text = "0";
    o->AddComponent<ScoreDisplays>()->scoreText = label;

    // Setting the score alone changes nothing on screen; the label waits for the event.
    ScoreSystem::CurrentScore = 7;
    EXPECT_EQ(label->text, "0");
    ScoreSystem::OnScoreChange.Invoke();
    EXPECT_EQ(label->text, "7");

    o->SetActive(false);
    ScoreSystem::CurrentScore = 12;
    ScoreSystem::OnScoreChange.Invoke();
    EXPECT_EQ(label->text, "7");
    ScoreSystem::CurrentScore = before;
}
