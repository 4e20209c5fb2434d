#include <gtest/gtest.h>

#include "content/HalloweenStackingGameScene.h"
#include "content/UiBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/StubScenes.h"

using engine::GameObject;

namespace {

// Shared by the tests of this process, so each test sets it to zero before the load it wants to
// count.
int builds = 0;

// What the dressing looks for in the stacking scene: a camera, a light and the end panel.
void BuildPlainStackingScene(engine::Scene& s) {
    ++builds;
    GameObject* cameraObject = s.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.5f, 0.8f, 1, 1);
    s.CreateObject("Lamp")->AddComponent<engine::Light2D>()->color = engine::Color::white();

    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    s.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* endPanel = s.CreateObject("EndPanel", canvas->transform());
    UiBuilders::Place(endPanel, {0.5f, 0.5f}, {460, 360}, {0, 0});
    UiBuilders::Label(s, "EndTitle", endPanel->transform(), {0.5f, 1}, {420, 70}, {0, -30}, 44, "Time's up!");
}

// Gives null both when no object has the name and when the object lacks the component.
template <class T>
T* Component(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

TEST(HalloweenStackingGameScene, IsTheStackingSceneDressedForHalloween) {
    builds = 0;
    RegisterHalloweenStackingGameScene(BuildPlainStackingScene);
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("HalloweenStackingGame"));
    EXPECT_EQ(builds, 1);

    const engine::Color sky = Component<engine::Camera>("Main Camera")->backgroundColor;
    // The channels are compared with each other, so the shades can be tuned without touching the
    // test. The plain sky has green 0.8 above red 0.5 and would fail here; the plain white lamp
    // has equal channels and would fail the strict checks below.
    EXPECT_LT(sky.g, sky.r);
    EXPECT_LT(sky.r, sky.b);  // purple
    EXPECT_LT(sky.b, 0.4f);   // and dark
    const engine::Color light = Component<engine::Light2D>("Lamp")->color;
    EXPECT_GT(light.r, light.g);
    EXPECT_GT(light.g, light.b);  // orange
}

TEST(HalloweenStackingGameScene, ItsEndPanelCanPlayTheHalloweenSceneAgain) {
    menus_test::RegisterStubScenes();
    RegisterHalloweenStackingGameScene(BuildPlainStackingScene);
    engine::ScriptedInput input;
    engine::Engine engine;
    engine.SetInputSource(&input);
    ASSERT_TRUE(engine.LoadSceneNow("HalloweenStackingGame"));
    engine.Frame();
    // Cleared after the first load, so that the 1 expected at the end can come only from the
    // replay. The scene name alone would prove nothing, as it is the same before the tap.
    builds = 0;
    auto* again = Component<engine::RectTransform>("HalloweenAgainButton");
    ASSERT_NE(again, nullptr);
    // Booked for the next frame, the first of the three run below.
    input.AddTap(engine::Time::frameCount() + 1, again->rect().center());
    engine.RunFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "HalloweenStackingGame");
    EXPECT_EQ(builds, 1);
    engine.SetInputSource(nullptr);
}
