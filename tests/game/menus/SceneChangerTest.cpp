/*
 * Checks the menu components that open and close pop-ups and switch scenes. A scene change is
 * requested by a method call and takes effect during Engine::Frame, so the tests run a frame
 * before asking for the active scene. The stub scenes must be registered before any of them is
 * loaded by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "StubScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/menus/ChangeScene.h"
#include "game/menus/SceneChanger.h"

using engine::GameObject;

TEST(SceneChanger, OpensAndClosesTheGivenPopUp) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    auto* changer = scene.CreateObject("GameMenu")->AddComponent<SceneChanger>();
    GameObject* popup = scene.CreateObject("RestartConfirmation");
    // Starts hidden, so that opening it makes a visible difference.
    popup->SetActive(false);
    changer->restartConfirmation = popup;

    changer->ConfirmationPopUpOpen(changer->restartConfirmation.get());
    EXPECT_TRUE(popup->activeSelf());
    changer->ConfirmationPopupClose(popup);
    EXPECT_FALSE(popup->activeSelf());
}

TEST(SceneChanger, RestartAlwaysLoadsTheStandardSceneAndTheMenuLoadsTheTitle) {
    menus_test::RegisterStubScenes();
    struct Case {
        const char* from;
        // A pointer to member lets one loop body call either action on the changer.
        void (SceneChanger::*action)();
        const char* to;
    };
    // Restarting from the Halloween scene leads to the standard game, not back to the Halloween
    // one.
    const Case cases[] = {
        {"StackingGame", &SceneChanger::ReloadScene, "StackingGame"},
        {"HalloweenStackingGame", &SceneChanger::ReloadScene, "StackingGame"},
        {"StackingGame", &SceneChanger::MainMenuSwitch, "TitleScene"},
        {"HalloweenStackingGame", &SceneChanger::MainMenuSwitch, "TitleScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        // A new engine for each row means that no scene or object is carried over from the row
        // before.
        engine::Engine engine;
        ASSERT_TRUE(engine.LoadSceneNow(c.from));
        auto* changer = engine.activeScene().CreateObject("GameMenu")->AddComponent<SceneChanger>();
        (changer->*c.action)();
        engine.Frame();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.to);
        // Finding the stub's own object shows that the target scene was built, not just that its
        // name was recorded.
        EXPECT_TRUE(GameObject::Find(std::string(c.to) + "Stub"));
    }
}

TEST(ChangeScene, LoadsTheNamedScene) {
    menus_test::RegisterStubScenes();
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("TitleScene"));
    auto* change = engine.activeScene().CreateObject("Changer")->AddComponent<ChangeScene>();
    change->SceneChange("HalloweenStackingGame");
    engine.Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "HalloweenStackingGame");
}

TEST(ChangeScene, AnUnknownNameIsLoggedAndTheSceneStays) {
    // Created before the request so that the error is captured whether it is logged at the call or
    // during the frame.
    engine::LogCapture log;
    menus_test::RegisterStubScenes();
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("TitleScene"));
    auto* change = engine.activeScene().CreateObject("Changer")->AddComponent<ChangeScene>();
    change->SceneChange("NoSuchScene");
    // Gives a queued load the chance to happen; the title must still be active afterwards.
    engine.Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TitleScene");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchScene"));
}
