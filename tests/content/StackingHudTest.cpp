/*
 * Builds a small scene with the stacking HUD, drives it with taps, key presses and frames, and
 * checks what is showing, how fast time runs and which scene is active. Some reactions are reached
 * through the controls a player would use, others by calling the timer, the stack or an event
 * directly. A test that uses Hud makes the data folder first, then the engine, then Hud, and they
 * are torn down in the opposite order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "HudTestScene.h"
#include "content/DebugOverlay.h"
#include "content/StackingHud.h"
#include "content/TimeChangedBubbleTemplate.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/StubScenes.h"
#include "game/presentation/Confetti.h"
#include "game/presentation/HeightRibbonEffect.h"
#include "game/presentation/VignetteFlash.h"
#include "game/stacking/SandwichStack.h"

using content_test::HudTestScene;
using engine::GameObject;

namespace {

// The scene with the HUD in, on a fresh data folder.
struct Hud {
    // The HUD takes the parts the scene has made and goes in before Finish. The frame at the end
    // means a test looks at a HUD that has already run once.
    explicit Hud(engine::Engine& engine) : scene(engine) {
        AddStackingHud(engine.activeScene(), scene.parts);
        scene.Finish();
        engine.Frame();
    }
    // False both for an object that is there but inactive and for a name that is not found. A test
    // that must tell a hidden object from a removed one asks Named instead.
    bool Showing(const char* name) const {
        return scene.Named(name) && scene.Named(name)->activeInHierarchy();
    }

    HudTestScene scene;
};

}  // namespace

TEST(StackingHud, ThePauseButtonAndEscapePauseAndResume) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    EXPECT_FALSE(hud.Showing("PauseMenu"));

    hud.scene.TapOn("PauseButton");
    EXPECT_TRUE(hud.Showing("PauseMenu"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    hud.scene.TapOn("ResumeButton");
    EXPECT_FALSE(hud.Showing("PauseMenu"));
    EXPECT_EQ(engine::Time::timeScale(), 1);

    hud.scene.PressKey(engine::Key::Escape);
    EXPECT_TRUE(hud.Showing("PauseMenu"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    hud.scene.PressKey(engine::Key::Escape);
    EXPECT_FALSE(hud.Showing("PauseMenu"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(StackingHud, RestartAndTitleFromThePauseMenuWaitForConfirmation) {
    struct Case {
        const char* button;
        const char* popup;
        const char* scene;
    };
    for (const Case c : {Case{"PauseRestartButton", "RestartConfirmation", "StackingGame"},
                         Case{"PauseTitleButton", "MainMenuConfirmation", "TitleScene"}}) {
        SCOPED_TRACE(c.button);
        menus_test::RegisterStubScenes();
        engine::test::TempDataFolder data;
        engine::Engine engine;
        Hud hud(engine);
        hud.scene.TapOn("PauseButton");

        hud.scene.TapOn(c.button);
        EXPECT_TRUE(hud.Showing(c.popup));
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "");
        // The popup's buttons are named after it, so this taps RestartConfirmationNo in the first
        // case and MainMenuConfirmationNo in the second.
        hud.scene.TapOn(std::string(c.popup) + "No");
        EXPECT_FALSE(hud.Showing(c.popup));
        EXPECT_TRUE(hud.Showing("PauseMenu"));
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "");

        // No leaves the pause menu open, which is why the same button can be tapped again straight
        // away.
        hud.scene.TapOn(c.button);
        hud.scene.TapOn(std::string(c.popup) + "Yes");
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
    }
}

// Escape with a popup open resumes the game outright instead of stepping back to the pause menu,
// as the time scale of 1 shows.
TEST(StackingHud, ResumingClosesAnOpenConfirmation) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    hud.scene.TapOn("PauseButton");
    hud.scene.TapOn("PauseRestartButton");
    hud.scene.PressKey(engine::Key::Escape);
    EXPECT_FALSE(hud.Showing("RestartConfirmation"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // This press pauses again. A popup that was only hidden along with the menu, and not closed
    // itself, would show up again here.
    hud.scene.PressKey(engine::Key::Escape);
    EXPECT_FALSE(hud.Showing("RestartConfirmation"));
}

TEST(StackingHud, TheEndPanelRestartsOrLeavesWithoutAsking) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c : {Case{"RestartButton", "StackingGame"}, Case{"TitleButton", "TitleScene"}}) {
        SCOPED_TRACE(c.button);
        menus_test::RegisterStubScenes();
        engine::test::TempDataFolder data;
        engine::Engine engine;
        Hud hud(engine);
        // The panel is switched on by hand, so no game has to be played to its end.
        hud.scene.parts.endPanel->SetActive(true);
        hud.scene.TapOn(c.button);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
    }
}

TEST(StackingHud, StartsUnpausedEvenIfTheLastSceneWasLeftPaused) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    // Set after the engine is made and before the scene is built, so the 1 read below comes from
    // building the scene or from its first frame.
    engine::Time::SetTimeScale(0);
    Hud hud(engine);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// A null hit means no UI object takes a touch at that point, so the tap is left to the game. The
// tap hint is up at this time too, so it must not catch touches either.
TEST(StackingHud, ThePlayAreaIsFreeOfTouchCatchersDuringPlay) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    // The bot taps in the middle of the screen, a little low.
    EXPECT_EQ(engine::EventSystem::Raycast({270, 384}), nullptr);
    EXPECT_EQ(engine::EventSystem::Raycast({270, 480}), nullptr);
}

TEST(StackingHud, TheTapHintGoesWithTheFirstTap) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    ASSERT_TRUE(hud.Showing("TapHint"));
    // Taps are booked by frame number, so this one is due in the next frame; three frames leave
    // room for it to be handled and for the hint to go.
    hud.scene.input.AddTap(engine::Time::frameCount() + 1, {270, 384});
    engine.RunFrames(3);
    EXPECT_EQ(hud.scene.Named("TapHint"), nullptr);
    hud.scene.input.AddTap(engine::Time::frameCount() + 1, {270, 384});
    engine.RunFrames(3);  // later taps find it gone
}

TEST(StackingHud, TheTapHintIsOutOfSightWhilePausedAndWhileTheTimeIsUp) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    GameTimer* timer = hud.scene.parts.timer;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool hintShows;
    };
    // Each step starts from what the last one left: resume needs the pause, and continue needs the
    // expired timer. Pausing uses Escape and no tap is made, so the hint is still due when play
    // goes on. For time up, the grace is taken away first and the 0.01 left on the clock is used
    // up in two frames.
    const Step steps[] = {
        {"pause", [&] { hud.scene.PressKey(engine::Key::Escape); }, false},
        {"resume", [&] { hud.scene.PressKey(engine::Key::Escape); }, true},
        {"time up",
         [&] {
             timer->RemoveGrace();
             timer->SetTimeRemaining(0.01f);
             engine.RunFrames(2);
         },
         false},
        {"continue",
         [&] {
             timer->ContinueGame();
             engine.RunFrames(2);
         },
         true},
    };
    ASSERT_TRUE(hud.Showing("TapHint"));
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(hud.Showing("TapHint"), step.hintShows) << "after " << step.what;
    }
}

TEST(StackingHud, PassingTheBestHeightBurstsTheConfettiAndHidesTheRibbon) {
    engine::test::TempDataFolder data;
    engine::PlayerPrefs::SetFloat(ScoreSystem::highscoreSaveReference, 250);
    engine::PlayerPrefs::SetFloat(ScoreSystem::highscoreHeightSaveReference, 2.5f);
    engine::Engine engine;
    Hud hud(engine);
    GameObject* ribbon = hud.scene.parts.score->ribbon();
    ASSERT_NE(ribbon, nullptr);
    ASSERT_NE(ribbon->GetComponent<HeightRibbonEffect>(), nullptr);
    ASSERT_TRUE(Confetti::Instance);

    // 2 is under the saved 2.5, so nothing happens; 2.6 is over it and sets off both effects. No
    // frame runs between the call and the checks, so the reaction must come within
    // SetMaxHeightReached itself.
    SandwichStack::SetMaxHeightReached(2);
    EXPECT_TRUE(ribbon->activeSelf());
    EXPECT_FALSE(Confetti::Instance->particles->isPlaying());
    SandwichStack::SetMaxHeightReached(2.6f);
    EXPECT_FALSE(ribbon->activeSelf());
    EXPECT_TRUE(Confetti::Instance->particles->isPlaying());
}

TEST(StackingHud, TheHeightDisplaysFollowTheStack) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    auto* heightText = hud.scene.Named("HeightText")->GetComponent<engine::TextLabel>();
    EXPECT_EQ(heightText->text, "");
    // The label shows two decimals, so 1.5 reads 1.50m. The marker is compared with the stack's
    // own y and not with 1.5, because a height and a world position need not be the same number.
    SandwichStack::SetMaxHeightReached(1.5f);
    EXPECT_EQ(heightText->text, "1.50m");
    EXPECT_FLOAT_EQ(hud.scene.Named("MaxHeightMarker")->transform()->position().y,
                    hud.scene.parts.stack->MaxYPosReached());
}

TEST(StackingHud, LowTimePulsesTheVirtualCamerasOverlay) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    ASSERT_NE(hud.scene.parts.vcam->gameObject()->GetComponent<VignetteFlash>(), nullptr);
    hud.scene.parts.timer->RemoveGrace();
    hud.scene.parts.timer->SetTimeRemaining(4);
    // The overlay rises and falls, so its alpha at one chosen frame could be near zero. The peak
    // over 30 frames is what has to pass 0.2.
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Frame();
        highest = std::max(highest, hud.scene.parts.vcam->overlayImageAlpha);
    }
    EXPECT_GT(highest, 0.2f);
}

TEST(StackingHud, AMissDropsTheBannerInAndTakesItBack) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    GameObject* banner = hud.scene.Named("MissBanner");
    // Taken before the miss, since the banner is to return to this height. It should be at its
    // spot after 30 frames and home again after 120 in all.
    const float home = banner->transform()->position().y;
    hud.scene.parts.timer->OnMissedSandwich(hud.scene.stack.bottom->transform());
    engine.RunFrames(30);
    EXPECT_NEAR(banner->transform()->position().y,
                hud.scene.Named("MissBannerSpot")->transform()->position().y, 0.5f);
    engine.RunFrames(90);
    EXPECT_NEAR(banner->transform()->position().y, home, 0.5f);
}

TEST(StackingHud, ThePauseButtonLeavesWhenTimeRunsOutAndComesBackOnContinue) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    GameObject* button = hud.scene.Named("PauseButton");
    const float home = button->transform()->position().y;
    // The timer's events are fired directly, so its clock plays no part: the button has to move on
    // the events alone. Forty frames are enough for either trip.
    hud.scene.parts.timer->OnTimeExpired.Invoke();
    engine.RunFrames(40);
    EXPECT_NEAR(button->transform()->position().y,
                hud.scene.Named("PauseButtonAway")->transform()->position().y, 0.5f);
    hud.scene.parts.timer->OnContinue.Invoke();
    engine.RunFrames(40);
    EXPECT_NEAR(button->transform()->position().y, home, 0.5f);
}

TEST(StackingHud, TheLampFlickers) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    auto* lamp = hud.scene.Named("KitchenLamp")->GetComponent<engine::Light2D>();
    const float first = lamp->intensity;
    engine.RunFrames(60);
    EXPECT_NE(lamp->intensity, first);
}

TEST(StackingHud, TheDebugBadgeIsMadeOnceAndKeptAcrossScenesInADebugBuildOnly) {
    struct Case {
        bool debugBuild;
        int badges;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.debugBuild);
        // 1 forces a debug build and 0 a release one; -1 below lifts the override before the count
        // is checked, so later tests do not inherit it.
        engine::Debug::SetDebugBuildOverride(c.debugBuild ? 1 : 0);
        engine::SceneManager::Register("DebugOverlayTest", [](engine::Scene& s) { AddDebugOverlay(s); });
        engine::Engine engine;
        for (int load = 0; load < 3; ++load) {
            ASSERT_TRUE(engine.LoadSceneNow("DebugOverlayTest"));
            engine.Frame();
        }
        int badges = 0;
        // A badge that outlives a load sits in the kept scene, while a repeated one could sit in
        // either, so both are counted.
        for (engine::Scene* scene : {&engine.keptScene(), &engine.activeScene()})
            for (GameObject* o : scene->AllObjects()) badges += o->name == "DebugOverlay" ? 1 : 0;
        engine::Debug::SetDebugBuildOverride(-1);
        EXPECT_EQ(badges, c.badges);
    }
}

TEST(StackingHud, BringsTheDebugBadge) {
    engine::Debug::SetDebugBuildOverride(1);
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Hud hud(engine);
    engine::Debug::SetDebugBuildOverride(-1);
    EXPECT_NE(GameObject::Find("DebugOverlay"), nullptr);
}

TEST(TimeChangedBubbleTemplate, GainsAndMissesGetTheirTextAndPreset) {
    struct Case {
        bool miss;
        const char* text;
        const char* preset;
    };
    for (const Case c : {Case{false, "<b>+</b> 2", "TimeGain"}, Case{true, "<b>-</b> 5", "TimeLoss"}}) {
        SCOPED_TRACE(c.text);
        engine::test::TempDataFolder data;
        engine::Engine engine;
        HudTestScene scene(engine);
        // The bubble needs only the timer and this template, so the scene is built without the
        // HUD. The template goes in before Finish, ahead of the first frame.
        scene.parts.timer->timeChangedPrefab = MakeTimeChangedBubbleTemplate();
        scene.Finish();
        engine.Frame();
        GameObject* part = engine.activeScene().CreateObject("Part");
        if (c.miss)
            scene.parts.timer->OnMissedSandwich(part->transform());
        else
            scene.parts.timer->OnHitStack(part);
        // The bubble must exist as soon as the timer call returns, since no frame has run in
        // between.
        GameObject* bubble = scene.Named("TimeChangedBubble");
        ASSERT_NE(bubble, nullptr);
        auto* text = bubble->GetComponentInChildren<engine::TextLabel>();
        EXPECT_EQ(text->text, c.text);
        ASSERT_TRUE(text->colorGradientPreset);
        EXPECT_EQ(text->colorGradientPreset->name, c.preset);
        engine.RunFrames(120);
        EXPECT_EQ(scene.Named("TimeChangedBubble"), nullptr);
    }
}
