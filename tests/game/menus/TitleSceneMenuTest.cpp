/*
 * Checks the title menu by building a small scene around a TitleSceneMenu and driving it with
 * frames or direct calls. The fixture holds plain pointers into the engine's active scene, so a
 * test makes its engine first and keeps it alive as long as the fixture. The panel and
 * scene-loading tests need frames to run, while the position and drag tests act on the menu
 * straight after the build. Scene registrations and the screen size are static and outlive an
 * engine.
 */
#include <gtest/gtest.h>

#include "StubScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Panel.h"
#include "game/menus/TitleSceneMenu.h"

using engine::GameObject;

namespace {

// The menu root with two panels side by side, both showing, and a terms panel that starts hidden.
struct TitleScene {
    explicit TitleScene(engine::Engine& engine) {
        engine::Scene& scene = engine.activeScene();
        // The menu component is added before its panels exist, so the build bracket holds back its
        // waking until mainMenu and tos are assigned.
        scene.BeginBuild();
        root = scene.CreateObject("TitleMenu");
        root->transform()->SetPosition({270, 480, 0});
        menu = root->AddComponent<TitleSceneMenu>();
        mainMenu = scene.CreateObject("MainMenu", root->transform())->AddComponent<engine::Panel>();
        other = scene.CreateObject("Shop", root->transform())->AddComponent<engine::Panel>();
        GameObject* tosObject = scene.CreateObject("Terms");
        tos = tosObject->AddComponent<engine::Panel>();
        // Hidden here so that the first-frame test can tell the menu opening the terms from a
        // panel that was visible anyway.
        tosObject->SetActive(false);
        menu->mainMenu = mainMenu;
        menu->tos = tos;
        scene.EndBuild();
    }
    GameObject* root = nullptr;
    TitleSceneMenu* menu = nullptr;
    engine::Panel* mainMenu = nullptr;
    engine::Panel* other = nullptr;
    engine::Panel* tos = nullptr;
};

}  // namespace

TEST(TitleSceneMenu, FirstFrameShowsTheMainMenuSoloAndTheTerms) {
    engine::Engine engine;
    TitleScene s(engine);
    engine.Frame();
    EXPECT_TRUE(s.mainMenu->IsShowing());
    EXPECT_FALSE(s.other->IsShowing());
    EXPECT_TRUE(s.tos->IsShowing());
}

TEST(TitleSceneMenu, LoadsTheStackingScenes) {
    menus_test::RegisterStubScenes();
    struct Case {
        void (TitleSceneMenu::*load)();
        const char* scene;
    };
    for (const Case c : {Case{&TitleSceneMenu::LoadStackingScene, "StackingGame"},
                         Case{&TitleSceneMenu::LoadHalloweenStackingScene, "HalloweenStackingGame"}}) {
        SCOPED_TRACE(c.scene);
        engine::Engine engine;
        TitleScene s(engine);
        engine.Frame();
        (s.menu->*c.load)();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "");  // at the end of the frame
        engine.Frame();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
    }
}

TEST(TitleSceneMenu, ChangeMenuPositionBringsTheLocationToTheScreenMiddle) {
    struct Case {
        int screenHeight;
        float locationY;
        float menuY;
    };
    // The menu moves by half the screen (rounded down) less the location's height.
    const Case cases[] = {{960, 480, 480}, {960, -480, 1440}, {1081, 0, 1020}, {1081, 300, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        engine::Screen::SetSize(540, c.screenHeight);
        engine::Engine engine;
        TitleScene s(engine);
        GameObject* location = engine.activeScene().CreateObject("Section", s.root->transform());
        location->transform()->SetPosition({100, c.locationY, 0});

        // With a height of 1081 and the location at 300, half the screen is 540, so the menu moves
        // by 240, from 480 to 720. The location is its child and lands on 540 with it.
        s.menu->ChangeMenuPosition(location->transform());

        EXPECT_FLOAT_EQ(s.root->transform()->position().x, 270);
        EXPECT_FLOAT_EQ(s.root->transform()->position().y, c.menuY);
        EXPECT_FLOAT_EQ(location->transform()->position().y, static_cast<float>(c.screenHeight / 2));
    }
    // Puts back the static screen size, since the loop leaves it 1081 high for tests that run
    // later in this process.
    engine::Screen::SetSize(540, 960);
}

TEST(TitleSceneMenu, FollowsVerticalDragsOnly) {
    engine::LogCapture log;
    engine::Engine engine;
    TitleScene s(engine);
    s.menu->OnTouchDrag({30, -12.5f});
    s.menu->OnTouchDrag({-5, 40});
    EXPECT_FLOAT_EQ(s.root->transform()->position().x, 270);
    // The two drags add up: 480 - 12.5 + 40 gives 507.5, while their x parts of 30 and -5 are
    // dropped.
    EXPECT_FLOAT_EQ(s.root->transform()->position().y, 480 - 12.5f + 40);
    EXPECT_TRUE(log.Lines().empty()) << "a drag is not news: nothing is logged";
}
