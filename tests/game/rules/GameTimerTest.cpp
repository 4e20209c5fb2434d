/*
 * Drives a GameTimer through engine frames and direct calls, then checks the time left, the label,
 * the bubbles and the events. TimerScene builds timer, label and bubble template in one build
 * block with the chosen settings; tests then run frames, invoke the landing delegate or call
 * OnMissedSandwich. Static events are heard through scoped listeners and the timer's own events
 * through handlers wired in TimerScene. Both can write to its order list, which shows which came
 * first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/TimeChangedObject.h"
#include "game/rules/GameTimer.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/ScopedListener.h"
#include "game/rules/Tracker.h"
#include "game/stacking/SandwichStackPart.h"

using engine::GameObject;

namespace {

// Times in seconds that a test may override by name, for example {.grace = 10, .penalty = 5},
// which keeps initial at 30. Designated initialisers must follow the order of declaration, so
// moving a field here can break the tests that set several.
struct TimerSettings {
    float grace = 0;
    float initial = 30;
    float penalty = 5;
    float bonus = 3;
    float max = 40;
    float missWindow = 1;
};

// A stacking scene reduced to what the timer touches: the timer, its label and its bubble template.
struct TimerScene {
    // The handlers wired below capture this, so a TimerScene must stay where it was built: a copy
    // would leave them counting into the old object. The engine must outlive it, because scene is
    // only a reference.
    explicit TimerScene(engine::Engine& engine, TimerSettings s = {}) : scene(engine.activeScene()) {
        scene.BeginBuild();
        label = scene.CreateObject("TimerLabel")->AddComponent<engine::TextLabel>();
        timer = scene.CreateObject("Timer")->AddComponent<GameTimer>();
        // The settings go in before EndBuild, since the timer takes up its starting time as it
        // comes to life: some tests read 30 seconds without having run a frame.
        timer->startingGrace.constantVariable = s.grace;
        timer->initialTime.constantVariable = s.initial;
        timer->missPenalty.constantVariable = s.penalty;
        timer->stackBonus.constantVariable = s.bonus;
        timer->maxTime.constantVariable = s.max;
        timer->missedGraceTime = s.missWindow;
        timer->timerField = label;
        // Bubbles that wait a minute before rising and fading stay for the tests to count.
        timer->timeChangedPrefab = engine::Template(
            "TimeChanged", [](GameObject& o) { o.AddComponent<TimeChangedObject>()->delay = 60; });
        timer->OnTimeExpired.Wire([this] { ++expiredEvents; });
        timer->timeGainedEvent.Wire([this] { order.push_back("timeGainedEvent"); });
        timer->timeLostEvent.Wire([this] { order.push_back("timeLostEvent"); });
        scene.EndBuild();
    }

    std::vector<TimeChangedObject*> Bubbles() const {
        std::vector<TimeChangedObject*> out;
        for (GameObject* o : scene.AllObjects())
            if (auto* b = o->GetComponent<TimeChangedObject>()) out.push_back(b);
        return out;
    }

    GameObject* Part(engine::Vector3 at, float rotation) {
        GameObject* part = scene.CreateObject("Part");
        part->transform()->SetPositionAndRotation(at, rotation);
        return part;
    }

    engine::Scene& scene;
    engine::TextLabel* label = nullptr;
    GameTimer* timer = nullptr;
    int expiredEvents = 0;
    std::vector<std::string> order;
};

// Frames with a chosen real delta; quarters keep the sums exact.
void Frames(engine::Engine& engine, int count, float delta = 0.25f) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
}

}  // namespace

TEST(GameTimer, FirstFrameStartsTheGame) {
    int starts = 0;
    ScopedListener<> start(Tracker::GameStartDelegate, [&] { ++starts; });
    engine::Engine engine;
    TimerScene s(engine);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(GameTimer::Instance.get(), s.timer);

    Frames(engine, 3);
    EXPECT_EQ(starts, 1);
}

TEST(GameTimer, NewestTimerBecomesTheInstance) {
    engine::Engine engine;
    TimerScene first(engine);
    TimerScene second(engine);
    EXPECT_EQ(GameTimer::Instance.get(), second.timer);
}

TEST(GameTimer, GraceHoldsTheCountdownAndTheTicks) {
    std::vector<float> ticks;
    ScopedListener<float> ticking(GameTimer::OnTimeTickingStatic, [&](float t) { ticks.push_back(t); });
    engine::Engine engine;
    // 11.6 makes the rounding visible: it shows as 12, and one counted frame later 11.35 shows as
    // 11.
    TimerScene s(engine, {.grace = 0.5f, .initial = 11.6f});

    Frames(engine, 2);  // the grace of 0.5 s is used up exactly
    EXPECT_TRUE(ticks.empty());
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 11.6f);
    EXPECT_EQ(s.label->text, "12");

    // The frame that used up the grace took nothing from the time, so this third frame is the
    // first to subtract 0.25 and to report a tick, with the value after the subtraction.
    Frames(engine, 1);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_FLOAT_EQ(ticks[0], 11.35f);
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 11.35f);
    EXPECT_EQ(s.label->text, "11");
}

TEST(GameTimer, RemoveGraceStartsTheCountdownOnTheNextFrame) {
    engine::Engine engine;
    TimerScene s(engine, {.grace = 100});
    Frames(engine, 2);
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 30);

    s.timer->RemoveGrace();
    Frames(engine, 1);
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 29.75f);
}

TEST(GameTimer, CountsDownInGameTime) {
    engine::Engine engine;
    TimerScene s(engine);
    // The scale is set by a static call and not on this engine, so it is put back to 1 afterwards
    // to keep it from reaching other tests. Four frames of 0.25 at half speed take 0.5 from 30.
    engine::Time::SetTimeScale(0.5f);
    Frames(engine, 4);  // one second of real time, half a second of game time
    engine::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 29.5f);
}

TEST(GameTimer, StackBonusIsCappedButReportedInFull) {
    struct Case {
        float before, bonus, max, after;
    };
    // 38 + 3 would be 41 and stops at the cap of 40; 40 + 3 stays at 40. The event and the bubble
    // still carry 3 in each case, the bonus rather than the time really added.
    for (const Case c : {Case{30, 3, 40, 33}, Case{38, 3, 40, 40}, Case{40, 3, 40, 40}}) {
        SCOPED_TRACE(c.before);
        std::vector<float> gains;
        engine::Engine engine;
        TimerScene s(engine, {.bonus = c.bonus, .max = c.max});
        // Declared after s because the handler writes into s.order; locals are destroyed in
        // reverse, so the listener goes before the list it uses.
        ScopedListener<float> gain(GameTimer::OnTimeGainStatic, [&](float g) {
            s.order.push_back("OnTimeGainStatic");
            gains.push_back(g);
        });
        s.timer->SetTimeRemaining(c.before);
        GameObject* part = s.Part({1, 4, 0.5f}, 30);

        SandwichStackPart::OnMotionStopDelegate.Invoke(part);

        EXPECT_FLOAT_EQ(s.timer->timeRemaining(), c.after);
        EXPECT_EQ(gains, std::vector<float>{c.bonus});
        EXPECT_EQ(s.order, (std::vector<std::string>{"timeGainedEvent", "OnTimeGainStatic"}));
        auto bubbles = s.Bubbles();
        ASSERT_EQ(bubbles.size(), 1u);
        EXPECT_FLOAT_EQ(bubbles[0]->timeChange(), c.bonus);
        EXPECT_EQ(bubbles[0]->transform()->position(), (engine::Vector3{1, 4, 0.5f}));
        EXPECT_FLOAT_EQ(bubbles[0]->transform()->rotation(), 30);
    }
}

TEST(GameTimer, LeavesTheRestListWhenDisabled) {
    engine::Engine engine;
    TimerScene s(engine);
    GameObject* part = s.Part({}, 0);
    // A disabled timer must not react to the static landing delegate, or the part would raise the
    // time to 33 and leave a bubble.
    s.timer->SetEnabled(false);
    SandwichStackPart::OnMotionStopDelegate.Invoke(part);
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 30);
    EXPECT_TRUE(s.Bubbles().empty());
}

TEST(GameTimer, MissCostsThePenaltyAndSpawnsABubbleAboveThePart) {
    std::vector<float> losses;
    engine::Engine engine;
    TimerScene s(engine, {.penalty = 5});
    ScopedListener<float> lost(GameTimer::OnTimeLostStatic, [&](float l) {
        s.order.push_back("OnTimeLostStatic");
        losses.push_back(l);
    });
    GameObject* part = s.Part({2, -8, 0.1f}, 45);

    // The loss is reported as a positive 5 while the bubble carries -5, so its sign tells loss
    // from gain. The bubble keeps the part's x, z and rotation and only moves up in y, from -8 to
    // -3.
    s.timer->OnMissedSandwich(part->transform());

    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 25);
    EXPECT_EQ(losses, std::vector<float>{5});
    EXPECT_EQ(s.order, (std::vector<std::string>{"timeLostEvent", "OnTimeLostStatic"}));
    auto bubbles = s.Bubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_FLOAT_EQ(bubbles[0]->timeChange(), -5);
    EXPECT_EQ(bubbles[0]->transform()->position(), (engine::Vector3{2, -8 + 5, 0.1f}));
    EXPECT_FLOAT_EQ(bubbles[0]->transform()->rotation(), 45);
}

// The time runs like this: 60 - 0.25 = 59.75, a miss gives 54.75, two frames 54.25, and the second
// miss leaves that alone. Two more frames give 53.75 and the third miss 48.75. The ignored miss
// must not restart the window, since only half a second lies between it and the miss that counts
// again.
TEST(GameTimer, PenalisesAtMostOnceForEachMissWindow) {
    int losses = 0;
    ScopedListener<float> lost(GameTimer::OnTimeLostStatic, [&](float) { ++losses; });
    engine::Engine engine;
    TimerScene s(engine, {.initial = 60, .penalty = 5, .missWindow = 1});
    GameObject* part = s.Part({}, 0);
    Frames(engine, 1);

    s.timer->OnMissedSandwich(part->transform());
    Frames(engine, 2);  // half the window
    s.timer->OnMissedSandwich(part->transform());
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(s.Bubbles().size(), 1u);
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 60 - 0.75f - 5);

    Frames(engine, 2);  // the window of one second is over
    s.timer->OnMissedSandwich(part->transform());
    EXPECT_EQ(losses, 2);
    EXPECT_EQ(s.Bubbles().size(), 2u);
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 60 - 1.25f - 10);
}

TEST(GameTimer, MissesCountDuringTheGrace) {
    engine::Engine engine;
    TimerScene s(engine, {.grace = 10, .penalty = 5});
    Frames(engine, 1);
    s.timer->OnMissedSandwich(s.Part({}, 0)->transform());
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 25);
}

TEST(GameTimer, MissBelowZeroEndsTheGameOnTheNextFrame) {
    int expiries = 0;
    ScopedListener<> expired(GameTimer::OnTimeExpiredStatic, [&] { ++expiries; });
    engine::Engine engine;
    TimerScene s(engine, {.initial = 3, .penalty = 5});
    Frames(engine, 1);

    // 3 - 0.25 - 5 leaves -2.25. The miss itself doesn't clamp the time or end the game; the next
    // frame finds it below zero, sets it to 0 and raises the expiry. Code that reads timeRemaining
    // between the two must cope with a negative value.
    s.timer->OnMissedSandwich(s.Part({}, 0)->transform());
    EXPECT_LT(s.timer->timeRemaining(), 0);
    EXPECT_EQ(expiries, 0);

    Frames(engine, 1);
    EXPECT_EQ(expiries, 1);
    EXPECT_EQ(s.timer->timeRemaining(), 0);
    EXPECT_EQ(s.label->text, "0");
}

TEST(GameTimer, ExpiryIsRaisedExactlyOnceDesignerEventFirst) {
    std::vector<std::string> order;
    ScopedListener<> expired(GameTimer::OnTimeExpiredStatic, [&] { order.push_back("OnTimeExpiredStatic"); });
    engine::Engine engine;
    TimerScene s(engine, {.initial = 1});
    s.timer->OnTimeExpired.Wire([&] { order.push_back("OnTimeExpired"); });

    Frames(engine, 12);
    EXPECT_EQ(s.expiredEvents, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"OnTimeExpired", "OnTimeExpiredStatic"}));
    EXPECT_EQ(s.timer->timeRemaining(), 0);
    EXPECT_EQ(s.label->text, "0");
}

TEST(GameTimer, AfterExpiryLandingsAndMissesChangeNothingUntilTheGameIsContinued) {
    struct Case {
        const char* what;
        std::function<void(TimerScene&)> happen;
        const char* designerEvent;
        float changeWhenPlaying;
    };
    const Case cases[] = {
        {"a part comes to rest",
         [](TimerScene& s) { SandwichStackPart::OnMotionStopDelegate.Invoke(s.Part({}, 0)); },
         "timeGainedEvent", 3},
        {"a part is missed", [](TimerScene& s) { s.timer->OnMissedSandwich(s.Part({}, 0)->transform()); },
         "timeLostEvent", -5},
    };
    for (const Case& c : cases) {
        int ticks = 0, changes = 0;
        ScopedListener<float> ticking(GameTimer::OnTimeTickingStatic, [&](float) { ++ticks; });
        ScopedListener<float> gained(GameTimer::OnTimeGainStatic, [&](float) { ++changes; });
        ScopedListener<float> lost(GameTimer::OnTimeLostStatic, [&](float) { ++changes; });
        engine::Engine engine;
        TimerScene s(engine, {.initial = 0.5f, .penalty = 5, .bonus = 3});
        Frames(engine, 2);
        ASSERT_EQ(s.expiredEvents, 1);
        // The tick count is remembered rather than fixed, so the test asks only that no tick
        // follows the expiry, whatever the last running frames raised.
        const int ticksAtExpiry = ticks;

        c.happen(s);
        Frames(engine, 4);
        EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 0) << c.what;
        EXPECT_EQ(s.label->text, "0") << c.what;
        EXPECT_TRUE(s.Bubbles().empty()) << c.what << ": no bubble over the end panel";
        EXPECT_TRUE(s.order.empty()) << c.what;
        EXPECT_EQ(changes, 0) << c.what;
        EXPECT_EQ(ticks, ticksAtExpiry) << c.what;
        EXPECT_EQ(s.expiredEvents, 1) << c.what;

        // Continuing gives half of 0.5, so 0.25 is left, and the expected results are 3.25 after a
        // landing and -4.75 after a miss. No frame runs before the check, so the negative value is
        // still unclamped. One bubble in total confirms that the earlier attempt left none.
        s.timer->ContinueGame();
        const float continued = s.timer->timeRemaining();
        c.happen(s);
        EXPECT_FLOAT_EQ(s.timer->timeRemaining(), continued + c.changeWhenPlaying)
            << c.what << " after continuing";
        EXPECT_EQ(s.order, std::vector<std::string>{c.designerEvent}) << c.what;
        EXPECT_EQ(s.Bubbles().size(), 1u) << c.what;
    }
}

TEST(GameTimer, MissWindowWaitsWhileTheGameIsOver) {
    int losses = 0;
    ScopedListener<float> lost(GameTimer::OnTimeLostStatic, [&](float) { ++losses; });
    engine::Engine engine;
    TimerScene s(engine, {.initial = 0.5f, .penalty = 1, .missWindow = 1});
    GameObject* part = s.Part({}, 0);
    Frames(engine, 1);
    s.timer->OnMissedSandwich(part->transform());
    Frames(engine, 1);  // the miss ends the game
    ASSERT_EQ(s.expiredEvents, 1);

    Frames(engine, 8);  // two seconds, but none of them running
    // Two seconds are twice the miss window, yet this miss is not penalised: with the game over,
    // no loss is taken.
    s.timer->OnMissedSandwich(part->transform());
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(s.timer->timeRemaining(), 0);
}

TEST(GameTimer, ContinueResumesWithHalfTheInitialTimeAndCanExpireAgain) {
    int continues = 0;
    int expiries = 0;
    ScopedListener<> expired(GameTimer::OnTimeExpiredStatic, [&] { ++expiries; });
    engine::Engine engine;
    TimerScene s(engine, {.grace = 0.25f, .initial = 2, .bonus = 7});
    s.timer->OnContinue.Wire([&] { ++continues; });
    Frames(engine, 10);
    ASSERT_EQ(expiries, 1);
    SandwichStackPart::OnMotionStopDelegate.Invoke(s.Part({}, 0));  // raises the frozen value to 7

    // The new time is half of initialTime, 2 / 2 = 1, and doesn't depend on what landed after the
    // expiry.
    s.timer->ContinueGame();
    EXPECT_EQ(continues, 1);
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 1);

    Frames(engine, 1);  // no grace this time
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 0.75f);

    Frames(engine, 10);
    EXPECT_EQ(expiries, 2);
    EXPECT_EQ(s.expiredEvents, 2);
}

TEST(GameTimer, MissPenaltyIsRecomputedOnEnable) {
    engine::Engine engine;
    TimerScene s(engine, {.penalty = 5});
    s.timer->SetEnabled(false);
    s.timer->missPenalty.constantVariable = 8;
    s.timer->SetEnabled(true);
    s.timer->OnMissedSandwich(s.Part({}, 0)->transform());
    EXPECT_FLOAT_EQ(s.timer->timeRemaining(), 22);
}

TEST(GameTimer, HardcoreEndsTheGameAtTheFirstPenalisedMiss) {
    struct Case {
        bool hardcore;
        float remaining;
        bool ends;
    };
    // Hardcore takes 1000 seconds: any time up to that is gone; a normal miss takes the designer's 5.
    for (const Case c : {Case{true, 30, true}, Case{true, 1000, true}, Case{true, 1004, false},
                         Case{false, 30, false}}) {
        SCOPED_TRACE(std::string(c.hardcore ? "hardcore " : "normal ") + std::to_string(c.remaining));
        int expiries = 0;
        ScopedListener<> expired(GameTimer::OnTimeExpiredStatic, [&] { ++expiries; });
        engine::Engine engine;
        auto* registry = engine.activeScene().CreateObject("Modifiers")->AddComponent<ModifiersManager>();
        // The modifier is set before the timer is built, because the timer works out its penalty
        // when it is enabled.
        registry->SetModifier(GameplayModifiers::Hardcore, c.hardcore);
        TimerScene s(engine, {.initial = c.remaining, .penalty = 5, .max = 2000});
        Frames(engine, 1);
        // Read after one frame, so 1000 has become 999.75 and falls to -0.25, which ends the game,
        // while 1004 has become 1003.75 and keeps 3.75. Comparing with this value leaves the
        // countdown out of the difference.
        const float before = s.timer->timeRemaining();

        s.timer->OnMissedSandwich(s.Part({}, 0)->transform());
        EXPECT_FLOAT_EQ(before - s.timer->timeRemaining(), c.hardcore ? 1000 : 5);
        Frames(engine, 1);
        EXPECT_EQ(expiries, c.ends ? 1 : 0);
    }
}
