/*
 * Works the title menu by scripted taps and drags and checks which scene becomes active or where
 * the menu's sections end up. Each test makes an engine first and then a TitleTestScene on it,
 * which loads the title and feeds it input. The order matters because the scene helper keeps a
 * reference to the engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "TitleTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/StubScenes.h"

using engine::GameObject;

using Title = content_test::TitleTestScene;

TEST(TitleScene, ThePlayButtonsStartTheirStackingScenes) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c :
         {Case{"PlayButton", "StackingGame"}, Case{"HalloweenButton", "HalloweenStackingGame"}}) {
        SCOPED_TRACE(c.button);
        engine::Engine engine;
        Title title(engine);
        // Tap reads the button's rectangle without a null check, so a missing button has to stop
        // the test here.
        ASSERT_NE(title.Rect(c.button), nullptr);
        title.Tap(c.button);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
    }
}

TEST(TitleScene, StatsInTheCornerOpensTheStatisticsScreen) {
    engine::SceneManager::Register("Statistics", [](engine::Scene& s) { s.CreateObject("StatisticsStub"); });
    engine::Engine engine;
    Title title(engine);
    title.Tap("StatisticsButton");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Statistics");
}

TEST(TitleScene, CreditsScrollIntoTheMiddleOfTheScreenAndBack) {
    engine::Engine engine;
    Title title(engine);
    const float middle = static_cast<float>(engine::Screen::height() / 2);
    EXPECT_LT(title.Rect("Credits")->rect().center().y, 0);  // below the screen

    title.Tap("CreditsButton");
    EXPECT_FLOAT_EQ(title.Rect("Credits")->rect().center().y, middle);
    title.Tap("BackButton");
    EXPECT_FLOAT_EQ(title.Rect("MainSection")->rect().center().y, middle);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TitleScene");
}

TEST(TitleScene, TheMenuFollowsVerticalDrags) {
    engine::Engine engine;
    Title title(engine);
    const float before = title.Rect("MainSection")->rect().center().y;
    const engine::Vector2 start{270, 700};
    // Input is scripted by frame number, so the touch starts on the next frame and has one phase
    // per frame. The four frames run below cover all three and leave one over.
    const uint64_t f = engine::Time::frameCount() + 1;
    title.input.AddTouch(f, {0, start, {}, engine::TouchPhase::Began});
    title.input.AddTouch(f + 1, {0, start + engine::Vector2{15, 40}, {15, 40}, engine::TouchPhase::Moved});
    title.input.AddTouch(f + 2, {0, start + engine::Vector2{15, 40}, {}, engine::TouchPhase::Ended});
    engine.RunFrames(4);
    // The finger moved 15 across and 40 up: the menu takes the 40 and ignores the 15.
    EXPECT_FLOAT_EQ(title.Rect("MainSection")->rect().center().y, before + 40);
    EXPECT_FLOAT_EQ(title.Rect("MainSection")->rect().center().x, 270);
}
