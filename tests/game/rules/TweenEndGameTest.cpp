/*
 * Plays the end of a game on screen: TweenEndGame waits, moves the holder to its rest at (0, 2.5,
 * 0) and then shows the end panel, while EndGameScreen writes the submitted score to a label.
 * Tests build an EndMoveScene, start a move and step the engine in whole seconds, checking
 * position and panel on the way. They also cover the way back, a stopped move, a slowed game and
 * the full chain from an expiring timer.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/EndGameScreen.h"
#include "game/rules/GameTimer.h"
#include "game/rules/ScoreSystem.h"
#include "game/rules/Tracker.h"
#include "game/rules/TweenEndGame.h"
#include "game/stacking/SandwichStack.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The end of a game on screen: the holder that moves, the end panel with its score and the mover.
struct EndMoveScene {
    EndMoveScene(engine::Engine& engine, Vector3 holderAt) {
        engine.maxStepsPerFrame = 100;  // long frames stand for game time here, not stalls
        engine::Scene& scene = engine.activeScene();
        holder = scene.CreateObject("Holder");
        holder->transform()->SetPosition(holderAt);
        panel = scene.CreateObject("EndPanel");
        // Starts hidden, so an active panel later on shows that the mover, or the screen, has
        // switched it on.
        panel->SetActive(false);
        label = scene.CreateObject("Score")->AddComponent<engine::TextLabel>();
        auto* screen = scene.CreateObject("EndGameScreen")->AddComponent<EndGameScreen>();
        screen->toggleObject = panel;
        screen->ScoreText = label;
        mover = scene.CreateObject("TweenEndGame")->AddComponent<TweenEndGame>();
        mover->movingGameOBJ = holder->transform();
        mover->toggleObject = panel;
    }
    Vector3 HolderAt() const { return holder->transform()->position(); }

    GameObject* holder;
    GameObject* panel;
    engine::TextLabel* label;
    TweenEndGame* mover;
};

// One frame per second. A check therefore sees the state at whole seconds only, and the tests keep
// their checks clear of the half-second ends.
void Seconds(engine::Engine& engine, int seconds) {
    for (int i = 0; i < seconds; ++i) engine.Frame(1.0f);
}

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(TweenEndGame, MovesTheHolderToItsRestThenShowsTheScore) {
    engine::Engine engine;
    EndMoveScene s(engine, {1, 20, -3});
    // There is no ScoreSystem in this scene, so the score is submitted by hand.
    ScoreSystem::OnScoreSubmission.Invoke(740);

    s.mover->EndGameTween();
    // The end position keeps x and y but takes depth 0, not the holder's -3.
    EXPECT_EQ(s.mover->gameEndPosition(), (Vector3{1, 20, 0}));

    Seconds(engine, 2);  // the delay of 2 s
    EXPECT_EQ(s.HolderAt(), (Vector3{1, 20, -3}));
    // Four seconds in, the move is still running until second 5, so the panel has to stay hidden.
    Seconds(engine, 2);
    EXPECT_FALSE(s.panel->activeSelf());

    Seconds(engine, 2);  // delay plus the move of 3 s are over
    ExpectNear(s.HolderAt(), {0, 2.5f, 0});
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_EQ(s.label->text, "740");
}

TEST(TweenEndGame, KeepsItsPaceWhenTheGameIsSlowed) {
    engine::Engine engine;
    EndMoveScene s(engine, {0, 12, 0});
    // Game time stands still from here on, so the move can finish only if it runs on unscaled
    // time.
    engine::Time::SetTimeScale(0);
    s.mover->EndGameTween();
    Seconds(engine, 6);
    // The time scale is static; left at 0 it would carry over into the tests that follow.
    engine::Time::SetTimeScale(1);
    ExpectNear(s.HolderAt(), {0, 2.5f, 0});
    EXPECT_TRUE(s.panel->activeSelf());
}

TEST(TweenEndGame, ShowsThePanelAtOnceWhenTheHolderIsAlreadyNearItsRest) {
    engine::Engine engine;
    EndMoveScene s(engine, {0, 4.4f, 0});
    s.mover->EndGameTween();
    EXPECT_TRUE(s.panel->activeSelf());
    // Long enough for a full delay and move, which shows that the holder is left at 4.4 and not
    // just moved late.
    Seconds(engine, 6);
    EXPECT_EQ(s.HolderAt(), (Vector3{0, 4.4f, 0}));
}

TEST(TweenEndGame, ReverseTweenReturnsTheHolderToWhereTheGameEndedAtDepthZero) {
    engine::Engine engine;
    EndMoveScene s(engine, {-2, 30, 5});
    s.mover->EndGameTween();
    Seconds(engine, 6);

    s.mover->ReverseTween();
    engine.Frame(1.0f);  // within the delay of 1.5 s
    ExpectNear(s.HolderAt(), {0, 2.5f, 0});
    // With the frame above this makes 4 s, past the 3.5 s of delay and move. The holder returns to
    // the x and y it started from, with depth 0 in place of 5.
    Seconds(engine, 3);  // delay plus the move of 2 s are over
    ExpectNear(s.HolderAt(), {-2, 30, 0});
}

TEST(TweenEndGame, WhenTimeRunsOutThePanelShowsTheGameScoreAfterTheMove) {
    // A real ScoreSystem stores the best score at the end of a game, so the prefs go to a
    // temporary folder.
    engine::test::TempDataFolder data;
    engine::Engine engine;
    EndMoveScene s(engine, {0, 15, 0});
    SandwichStack::SetMaxHeightReached(3.25f);  // the game's best height, reached before the score joins
    engine::Scene& scene = engine.activeScene();
    // Built as one scene, so the score, timer and tracker wake only after their fields and wiring
    // are set.
    scene.BeginBuild();
    scene.CreateObject("Tracker")->AddComponent<Tracker>();
    auto* score = scene.CreateObject("ScoreSystem")->AddComponent<ScoreSystem>();
    score->coinAmount = scene.CreateObject("Coins")->AddComponent<engine::TextLabel>();
    auto* timer = scene.CreateObject("Timer")->AddComponent<GameTimer>();
    timer->initialTime.constantVariable = 1;
    timer->timerField = scene.CreateObject("TimerLabel")->AddComponent<engine::TextLabel>();
    timer->OnTimeExpired.Wire([&s] { s.mover->EndGameTween(); });  // the scene's wiring
    scene.EndBuild();

    Seconds(engine, 1);  // time runs out
    EXPECT_FALSE(s.panel->activeSelf());
    // 3.25 * 100 with no modifier is 325. The label has the score as soon as time runs out, while
    // the panel is still hidden.
    EXPECT_EQ(s.label->text, "325");

    Seconds(engine, 6);
    EXPECT_TRUE(s.panel->activeSelf());
    ExpectNear(s.HolderAt(), {0, 2.5f, 0});
}

TEST(TweenEndGame, AStoppedEndMoveLeavesTheHolderWhereItIsAndNeverShowsThePanel) {
    // Stopped before the move starts, halfway through it, and once it is over (nothing left to stop).
    struct Case {
        int secondsBeforeStop;
        bool panelShown;
    };
    // The delay lasts 2 s and the move 3 s: a stop at 1 falls in the delay, at 3 during the move,
    // and at 6 after the end at second 5, when the panel is already up.
    const Case cases[] = {{1, false}, {3, false}, {6, true}};
    for (const Case& c : cases) {
        engine::Engine engine;
        EndMoveScene s(engine, {1, 20, 0});
        s.mover->EndGameTween();
        Seconds(engine, c.secondsBeforeStop);
        const Vector3 stoppedAt = s.HolderAt();

        s.mover->StopEndMove();
        // Time enough for a move that was not really stopped to reach its rest and show the panel.
        Seconds(engine, 6);
        ExpectNear(s.HolderAt(), stoppedAt);
        EXPECT_EQ(s.panel->activeSelf(), c.panelShown) << "stopped after " << c.secondsBeforeStop << " s";
    }
}
