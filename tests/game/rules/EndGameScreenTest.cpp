/*
 * Checks that the end-of-game screen writes a submitted score into its label as a whole number,
 * stops doing so once disabled, and can show its panel. Scores arrive through a global event, not
 * by a call on the screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/EndGameScreen.h"
#include "game/rules/ScoreSystem.h"

using engine::GameObject;

namespace {

struct EndScreenScene {
    explicit EndScreenScene(engine::Engine& engine) {
        engine::Scene& scene = engine.activeScene();
        panel = scene.CreateObject("EndPanel");
        // Hidden from the start, so that EnableScreen has something to change.
        panel->SetActive(false);
        label = scene.CreateObject("Score")->AddComponent<engine::TextLabel>();
        screen = scene.CreateObject("EndGameScreen")->AddComponent<EndGameScreen>();
        screen->toggleObject = panel;
        screen->ScoreText = label;
    }
    GameObject* panel;
    engine::TextLabel* label;
    EndGameScreen* screen;
};

}  // namespace

TEST(EndGameScreen, ShowsTheSubmittedScoreRounded) {
    struct Case {
        float score;
        const char* shown;
    };
    engine::Engine engine;
    EndScreenScene s(engine);
    // Rounds to the nearest whole number instead of cutting off: 1234.6 shows 1235, while 0.4
    // drops to 0.
    for (const Case c : {Case{250, "250"}, Case{1234.6f, "1235"}, Case{2899.99f, "2900"}, Case{0.4f, "0"}}) {
        ScoreSystem::OnScoreSubmission.Invoke(c.score);
        EXPECT_EQ(s.label->text, c.shown);
    }
}

TEST(EndGameScreen, StopsListeningWhenDisabled) {
    engine::Engine engine;
    EndScreenScene s(engine);
    ScoreSystem::OnScoreSubmission.Invoke(10);
    s.screen->SetEnabled(false);
    ScoreSystem::OnScoreSubmission.Invoke(20);
    // The label keeps the 10 from before; disabling neither clears it nor lets the 20 through.
    EXPECT_EQ(s.label->text, "10");
}

TEST(EndGameScreen, EnableScreenShowsThePanel) {
    engine::Engine engine;
    EndScreenScene s(engine);
    s.screen->EnableScreen();
    EXPECT_TRUE(s.panel->activeSelf());
}
