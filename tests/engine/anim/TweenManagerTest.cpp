/*
 * Drives a TweenManager by hand in fixed ticks and watches what its tweens report through
 * callbacks and handles. A start call returns a handle whose setters can be chained, and Tick then
 * carries the tween through its delay, its updates and its completion in game or real time. The
 * tests cover timing, early ends by Stop, Finish, Clear or the death of an owner, and callbacks
 * that change the manager while it is at work. Callbacks hold recorders and locals by reference,
 * so these must outlive any tick or Finish that can still reach them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

// Seconds per tick, so ten ticks make one second. 0.1 has no exact float form, which is why values
// in mid-run are compared with a tolerance.
constexpr float kStep = 0.1f;

// A value tween from 0 to 10 that records what it is told.
struct Recorder {
    std::vector<float> values;
    int completions = 0;

    TweenHandle Start(TweenManager& tweens, float duration) {
        // Both callbacks capture this, so a Recorder must not be moved or destroyed while its
        // tween can still run. The null first argument means that the tween has no owner.
        return tweens.Value(nullptr, 0, 10, duration, [this](float v) { values.push_back(v); }).SetOnComplete([this] {
            ++completions;
        });
    }
};

// Game and real time are passed separately, so a test can pause or slow the game while real time
// goes on.
void Ticks(TweenManager& tweens, int ticks, float gameDelta = kStep, float realDelta = kStep) {
    for (int i = 0; i < ticks; ++i) tweens.Tick(gameDelta, realDelta);
}

}  // namespace

TEST(TweenManager, WaitsOutTheDelayThenRunsForItsDurationInGameTime) {
    TweenManager tweens;
    Recorder r;
    TweenHandle tween = r.Start(tweens, 1).SetDelay(0.5f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    Ticks(tweens, 4);
    // The delay must pass without any update, not even one that repeats the start value.
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(tween.CompletedFraction(), 0.f);

    Ticks(tweens, 1);  // 0.5 s: the delay is over and the tween begins at its start value
    ASSERT_EQ(r.values.size(), 1u);
    EXPECT_NEAR(r.values.back(), 0.f, 1e-3f);

    Ticks(tweens, 5);  // 1.0 s: half way
    EXPECT_NEAR(tween.CompletedFraction(), 0.5f, 1e-4f);
    EXPECT_NEAR(r.values.back(), 5.f, 1e-3f);

    Ticks(tweens, 4);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(r.completions, 0);

    Ticks(tweens, 1);  // 1.5 s: delay plus duration
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween);
    // Compared exactly, because the last update has to be the target itself and not an
    // interpolated value close to it.
    EXPECT_EQ(r.values.back(), 10.f);
    EXPECT_EQ(tween.CompletedFraction(), 1.f);
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    const size_t updates = r.values.size();
    Ticks(tweens, 5);
    EXPECT_EQ(r.values.size(), updates);
    EXPECT_EQ(r.completions, 1);
}

TEST(TweenManager, OnUpdateReportsTheLinearFractionWhileTheEaseShapesTheValue) {
    TweenManager tweens;
    std::vector<float> values, fractions;
    tweens.Value(nullptr, 2, 4, 1, [&](float v) { values.push_back(v); })
        .SetEase(Ease::InStrong())
        .SetOnUpdate([&](float f) { fractions.push_back(f); });
    Ticks(tweens, 3);
    ASSERT_EQ(fractions.size(), 3u);
    EXPECT_NEAR(fractions.back(), 0.3f, 1e-4f);
    // OnUpdate gets the fraction before easing, 0.3 here. The value is 2 + (4 - 2) times the eased
    // fraction, which for this curve is less than the 2.6 a linear tween would give.
    EXPECT_NEAR(values.back(), 2 + 2 * Ease::InStrong()->Evaluate(fractions.back()), 1e-4f);
}

TEST(TweenManager, OvershootingEaseCarriesTheValuePastTheTargetAndBack) {
    TweenManager tweens;
    Recorder r;
    r.Start(tweens, 1).SetEase(Ease::OutBack());
    Ticks(tweens, 10);
    // More than 10.5 means an overshoot of over 5 percent of the range, so the eased fraction is
    // not clamped to 1 on its way to the value.
    EXPECT_GT(*std::max_element(r.values.begin(), r.values.end()), 10.5f);
    EXPECT_EQ(r.values.back(), 10.f);
    EXPECT_EQ(r.completions, 1);
}

TEST(TweenManager, RealTimeTweenKeepsGoingWhileTheGameIsPaused) {
    TweenManager tweens;
    Recorder realTime, gameTime;
    TweenHandle real = realTime.Start(tweens, 1).SetRealTime(true);
    TweenHandle game = gameTime.Start(tweens, 1).SetDelay(0.2f);

    // A game delta of zero stands for the pause. The second tween must not even use up its delay
    // in these ten ticks.
    Ticks(tweens, 10, /*gameDelta=*/0, /*realDelta=*/kStep);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(realTime.completions, 1);
    EXPECT_TRUE(game.IsActive());
    EXPECT_TRUE(gameTime.values.empty());

    // Half speed: game time moves 0.05 s a tick, so 0.2 s of delay and 1 s of run take 24 ticks.
    Ticks(tweens, 23, kStep / 2, kStep);
    // After 23 ticks 1.15 s of the needed 1.2 s have passed, so the next tick is the one that
    // completes it.
    EXPECT_TRUE(game.IsActive());
    Ticks(tweens, 1, kStep / 2, kStep);
    EXPECT_EQ(gameTime.completions, 1);
}

TEST(TweenManager, EndlessLoopRestartsFromTheStartAndNeverCompletes) {
    TweenManager tweens;
    Recorder r;
    TweenHandle loop = r.Start(tweens, 0.5f).SetLoop(true);
    Ticks(tweens, 7);  // 0.7 s: 0.2 s into the second round
    // 0.2 s into a round of 0.5 s is a fraction of 0.4, hence a value of 4. The handle reports the
    // current round, not the total time.
    EXPECT_NEAR(loop.CompletedFraction(), 0.4f, 1e-4f);
    EXPECT_NEAR(r.values.back(), 4.f, 1e-3f);

    Ticks(tweens, 100);
    EXPECT_TRUE(loop.IsActive());
    EXPECT_EQ(r.completions, 0);
    EXPECT_GE(*std::min_element(r.values.begin(), r.values.end()), 0.f);
    // Strictly below 10: a loop wraps to its start value at the end of a round and does not show
    // the target first.
    EXPECT_LT(*std::max_element(r.values.begin(), r.values.end()), 10.f);

    // Finish ends even an endless loop, and does so like a normal end, with the target value and
    // one completion.
    loop.Finish();
    EXPECT_FALSE(loop.IsActive());
    EXPECT_EQ(r.values.back(), 10.f);
    EXPECT_EQ(r.completions, 1);
}

TEST(TweenManager, StopLeavesTheValueWhereItWasAndFinishJumpsToTheEnd) {
    TweenManager tweens;
    Recorder stopped, finished;
    TweenHandle stop = stopped.Start(tweens, 1);
    TweenHandle finish = finished.Start(tweens, 1);
    Ticks(tweens, 3);

    stop.Stop();
    finish.Finish();
    EXPECT_FALSE(stop.IsActive());
    EXPECT_FALSE(finish.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // Three ticks gave three updates. Stop adds none, while Finish adds a fourth that carries the
    // target value.
    EXPECT_EQ(stopped.values.size(), 3u);
    EXPECT_EQ(stopped.completions, 0);
    // The handle still tells how far the tween had come when it was stopped.
    EXPECT_NEAR(stop.CompletedFraction(), 0.3f, 1e-4f);

    EXPECT_EQ(finished.values.size(), 4u);
    EXPECT_EQ(finished.values.back(), 10.f);
    EXPECT_EQ(finished.completions, 1);

    // Ended tweens ignore everything.
    stop.Finish();
    finish.Finish();
    // A completion callback set on an ended tween must be neither called at once nor kept for
    // later.
    stop.SetOnComplete([&] { ++stopped.completions; });
    Ticks(tweens, 20);
    EXPECT_EQ(stopped.values.size(), 3u);
    EXPECT_EQ(stopped.completions, 0);
    EXPECT_EQ(finished.values.size(), 4u);
    EXPECT_EQ(finished.completions, 1);
}

TEST(TweenManager, FinishDuringTheDelayStillReachesTheEnd) {
    TweenManager tweens;
    Vector3 position{1, 1, 0};
    int completions = 0;
    TweenHandle move =
        tweens.Position(nullptr, [&] { return position; }, [&](Vector3 p) { position = p; }, {4, 5, 0}, 1)
            .SetDelay(3)
            .SetOnComplete([&] { ++completions; });
    // The tween has not begun, so its start position has not been needed yet. Finish must still
    // write the target through the setter and report completion once.
    move.Finish();
    EXPECT_EQ(position, (Vector3{4, 5, 0}));
    EXPECT_EQ(completions, 1);
}

TEST(TweenManager, EmptyHandleDoesNothing) {
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.CompletedFraction(), 0.f);
    // The setters return a handle even when there is no tween behind it, so a chain needs no check
    // in between.
    none.SetDelay(1).SetLoop(true).Stop();
    none.Finish();
}

TEST(TweenManager, CallbackMayStopAnotherTweenAndItselfDuringTick) {
    TweenManager tweens;
    Recorder second;
    int firstUpdates = 0;
    // Both handles are declared before the tweens start, because the callback captures them by
    // reference and reads them only when a tick runs.
    TweenHandle first, other;
    first = tweens.Value(nullptr, 0, 1, 1, [&](float) {
        ++firstUpdates;
        other.Stop();
        // The callback stops the tween that is calling it, so that tween and its captured state
        // must stay alive until the call returns.
        first.Stop();
    });
    other = second.Start(tweens, 1);  // after the first, so it is reached later in the same walk

    Ticks(tweens, 3);
    EXPECT_EQ(firstUpdates, 1);
    // The second tween was stopped earlier in the same tick, so the walk has to look at each
    // tween's state when it gets there, not when the walk starts.
    EXPECT_TRUE(second.values.empty());
    EXPECT_EQ(second.completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenManager, CallbackMayFinishItselfAndCompletesOnce) {
    TweenManager tweens;
    int completions = 0;
    std::vector<float> values;
    TweenHandle self;
    self = tweens
               .Value(nullptr, 0, 8, 1,
                      [&](float v) {
                          values.push_back(v);
                          // Finish sends the end value through this same callback, which calls
                          // Finish again from inside. The inner call must find the tween already
                          // over, or the two would recurse without end. The values seen are about
                          // 0.8 and then 8, with one completion.
                          self.Finish();
                      })
               .SetOnComplete([&] { ++completions; });
    Ticks(tweens, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(values.back(), 8.f);
    EXPECT_FALSE(self.IsActive());
}

TEST(TweenManager, TweenStartedFromACompletionRunsFromTheNextTick) {
    TweenManager tweens;
    int cycles = 0;
    // The type is spelled out because the lambda refers to its own variable by name. The copy
    // given to each tween still points back at this variable, so it must live as long as the
    // ticking does.
    std::function<void()> next = [&] {
        ++cycles;
        // With no value callback the tween works as a plain timer, here of two ticks.
        tweens.Value(nullptr, 0, 1, 0.2f, nullptr).SetOnComplete(next);
    };
    tweens.Value(nullptr, 0, 1, 0.2f, nullptr).SetOnComplete(next);
    Ticks(tweens, 2);
    // The second tween is started during tick 2 and must not be advanced in that tick. It then
    // ends in tick 4, and the following ones in ticks 6, 8 and 10, which makes five cycles after
    // ten ticks.
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Ticks(tweens, 8);
    EXPECT_EQ(cycles, 5);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST(TweenManager, ZeroDurationCompletesOnTheFirstTickAfterTheDelay) {
    TweenManager tweens;
    Recorder r;
    r.Start(tweens, 0).SetDelay(0.2f);
    Ticks(tweens, 1);
    EXPECT_EQ(r.completions, 0);
    Ticks(tweens, 1);
    EXPECT_EQ(r.completions, 1);
    // The only update is the target. There is no first update with the start value, since a
    // duration of zero leaves no time between the two.
    EXPECT_EQ(r.values, std::vector<float>{10.f});
}

TEST(TweenManager, ATweenDiesWithItsOwnerWithoutTouchingItsTarget) {
    enum class Kind { Value, Position, Colour };
    // The three loops cover twelve combinations, each with its own manager, so no tween of an
    // earlier combination can affect the counts.
    for (Kind kind : {Kind::Value, Kind::Position, Kind::Colour}) {
        for (bool duringDelay : {true, false}) {
            for (bool owned : {true, false}) {
                SCOPED_TRACE(std::string(kind == Kind::Value ? "value" : kind == Kind::Position ? "position" : "colour") +
                             (duringDelay ? ", owner gone in the delay" : ", owner gone while running") +
                             (owned ? "" : ", no owner"));
                TweenManager tweens;
                auto owner = std::make_unique<Object>();
                auto target = std::make_unique<float>(0.f);
                // A null owner is how a tween is started without one. The pointer is taken up
                // front because the owner is destroyed later in the pass.
                const Object* bound = owned ? owner.get() : nullptr;
                int updates = 0, completions = 0;
                auto touch = [&](float v) {
                    ++updates;
                    *target = v;  // reads freed memory if it runs once the owner is gone
                };
                TweenHandle tween;
                switch (kind) {
                    case Kind::Value: tween = tweens.Value(bound, 0, 1, 1, touch); break;
                    case Kind::Position:
                        // The getter reads the target as well, so both reading the start position
                        // and writing a new one count as touching it.
                        tween = tweens.Position(
                            bound, [&] { return Vector3{*target, 0, 0}; }, [&](Vector3 p) { touch(p.x + 0.5f); },
                            {1, 0, 0}, 1);
                        break;
                    case Kind::Colour:
                        tween = tweens.Colour(bound, {0, 0, 0, 0}, {1, 1, 1, 1}, 1, [&](Color c) { touch(c.a); });
                        break;
                }
                tween.SetDelay(0.5f).SetOnComplete([&] { ++completions; });
                // Two ticks reach 0.2 s, well inside the delay of 0.5 s. Eight ticks reach 0.8 s,
                // which is 0.3 s into the run.
                Ticks(tweens, duringDelay ? 2 : 8);
                EXPECT_EQ(updates > 0, !duringDelay);

                owner.reset();
                if (owned) target.reset();  // nothing may touch it now
                const int before = updates;
                // At most 1.3 s of delay and run are left, so two seconds are enough for an
                // unowned tween to end by itself.
                Ticks(tweens, 20);
                // Finish must not bring back a tween whose owner is gone, nor complete an unowned
                // one a second time.
                tween.Finish();
                if (owned) {
                    EXPECT_EQ(updates, before);
                    EXPECT_EQ(completions, 0);
                    EXPECT_FALSE(tween.IsActive());
                } else {
                    EXPECT_GT(updates, before) << "an unowned tween runs to its end";
                    EXPECT_EQ(completions, 1);
                }
                EXPECT_EQ(tweens.ActiveCount(), 0u);
            }
        }
    }
}

TEST(TweenManager, PositionReadsItsStartWhenTheDelayEnds) {
    TweenManager tweens;
    Vector3 position{0, 0, 0};
    tweens.Position(nullptr, [&] { return position; }, [&](Vector3 p) { position = p; }, {10, 20, 0}, 1)
        .SetDelay(0.5f);
    Ticks(tweens, 2);
    position = {2, 4, 0};  // moved by something else during the delay
    Ticks(tweens, 8);      // 1.0 s: half way from where it stood when the tween began
    // Half way from 2 to 10 is 6, and from 4 to 20 is 12. A start position read when the tween was
    // created would give 5 and 10 instead.
    EXPECT_NEAR(position.x, 6.f, 1e-3f);
    EXPECT_NEAR(position.y, 12.f, 1e-3f);
    Ticks(tweens, 5);
    EXPECT_EQ(position, (Vector3{10, 20, 0}));
}

TEST(TweenManager, ColourBlendsEveryChannelIncludingAlpha) {
    TweenManager tweens;
    Color seen;
    tweens.Colour(nullptr, {1, 0, 0.5f, 1}, {0, 1, 0.5f, 0}, 1, [&](Color c) { seen = c; });
    Ticks(tweens, 4);
    // At a fraction of 0.4 red and alpha have fallen from 1 to 0.6 and green has risen to 0.4.
    // Blue is the same at both ends and must not move.
    EXPECT_NEAR(seen.r, 0.6f, 1e-4f);
    EXPECT_NEAR(seen.g, 0.4f, 1e-4f);
    EXPECT_NEAR(seen.b, 0.5f, 1e-4f);
    EXPECT_NEAR(seen.a, 0.6f, 1e-4f);
    Ticks(tweens, 6);
    EXPECT_EQ(seen, (Color{0, 1, 0.5f, 0}));
}

TEST(TweenManager, ClearDropsEverythingSilently) {
    TweenManager tweens;
    Recorder a, b;
    TweenHandle ha = a.Start(tweens, 1);
    b.Start(tweens, 1).SetLoop(true);
    Ticks(tweens, 1);
    tweens.Clear();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(ha.IsActive());
    Ticks(tweens, 20);
    // The single update came from the tick before Clear. Unlike Finish, Clear gives no final value
    // and no completion, for the looping tween as well.
    EXPECT_EQ(a.values.size(), 1u);
    EXPECT_EQ(b.values.size(), 1u);
    EXPECT_EQ(a.completions + b.completions, 0);
}

TEST(TweenManager, CallbackMayClearEverythingWhileBeingFinishedOrTicked) {
    TweenManager tweens;
    Recorder bystander;
    bystander.Start(tweens, 1);
    int clears = 0;
    auto clearAll = [&](float) {
        ++clears;
        tweens.Clear();
    };
    // Finish calls the value callback, which empties the manager while Finish is still running.
    // The rest of Finish has to cope with its own tween having been dropped.
    tweens.Value(nullptr, 0, 1, 1, clearAll).Finish();
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    tweens.Value(nullptr, 0, 1, 1, clearAll);
    // Started after the clearing tween, so the manager is emptied in the first tick before this
    // one gets its turn. The other four ticks find nothing to run.
    bystander.Start(tweens, 1);
    Ticks(tweens, 5);
    EXPECT_EQ(clears, 2);
    EXPECT_TRUE(bystander.values.empty());
    EXPECT_EQ(bystander.completions, 0);
}

TEST(TweenManager, HandleOutlivingItsManagerReadsAsOver) {
    TweenHandle orphan;
    {
        TweenManager tweens;
        // The handle is used again after the manager has been destroyed at the closing brace, so
        // it must be able to tell that the manager is gone without reaching into it.
        orphan = tweens.Value(nullptr, 0, 1, 1, nullptr);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Finish();
}
