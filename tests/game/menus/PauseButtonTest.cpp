/*
 * Checks that PauseButton stops and restarts game time by setting the global time scale to 0 or 1.
 * That scale outlives a scene change, so the second test follows a paused game out to the title
 * and back, where a newly loaded button has to set it running again.
 */
#include <gtest/gtest.h>

#include "StubScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/menus/PauseButton.h"

TEST(PauseButton, PausingStopsGameTimeAndResumingRestartsIt) {
    engine::Engine engine;
    auto* pause = engine.activeScene().CreateObject("PauseButton")->AddComponent<PauseButton>();
    engine.Frame(0.25f);
    const float before = engine::Time::time();

    pause->PauseGame(true);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    engine.Frame(0.25f);
    // Exact equality is right: a quarter second scaled by 0 adds nothing.
    EXPECT_EQ(engine::Time::time(), before);

    pause->PauseGame(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    engine.Frame(0.25f);
    // Just the new frame is added; the time spent paused is not caught up.
    EXPECT_FLOAT_EQ(engine::Time::time(), before + 0.25f);
}

TEST(PauseButton, AGameLeftWhilePausedStartsTheNextOneRunning) {
    engine::SceneManager::Register(
        "PausedGameTest", [](engine::Scene& s) { s.CreateObject("GameMenu")->AddComponent<PauseButton>(); });
    menus_test::RegisterStubScenes();
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("PausedGameTest"));
    engine.Frame();
    // The scene's builder makes a single root object, so index 0 is the one with the button.
    engine.activeScene().RootObjects()[0]->GetComponent<PauseButton>()->PauseGame(true);
    engine::SceneManager::LoadScene("TitleScene");
    engine.Frame();
    EXPECT_EQ(engine::Time::timeScale(), 0);  // a scene without the button leaves it alone

    engine::SceneManager::LoadScene("PausedGameTest");
    engine.Frame();
    EXPECT_EQ(engine::Time::timeScale(), 0);  // loaded at the end of that frame
    engine.Frame();
    // The new button resets the scale in the first frame after its scene has loaded.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}
