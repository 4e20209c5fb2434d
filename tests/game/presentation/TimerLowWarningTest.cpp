/*
 * Checks that the countdown text is recoloured and pulsed while little time is left, and put back
 * to normal afterwards. The tests raise the static events of GameTimer by hand and run no timer,
 * so the warning receives exactly the chosen number. Each case builds its own engine and scene,
 * runs a frame before raising an event, and then reads the colour and scale of the label.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/TimerLowWarning.h"
#include "game/rules/GameTimer.h"

namespace {
struct WarningScene {
    explicit WarningScene(engine::Engine& engine) {
        label = engine.activeScene().CreateObject("Timer")->AddComponent<engine::TextLabel>();
        label->color = engine::Color(1, 1, 1, 1);
        warning = label->gameObject()->AddComponent<TimerLowWarning>();
        warning->timerText = label;
    }
    // The biggest scale the text reaches over a second of frames.
    float LargestScale(engine::Engine& engine) {
        // A beat rises and falls, so one sampled frame could sit near scale 1 while the warning is
        // on. The maximum over 60 frames can't miss it that way.
        float largest = 0;
        for (int i = 0; i < 60; ++i) {
            engine.Frame(1.f / 60.f);
            largest = std::max(largest, label->transform()->localScale().x);
        }
        return largest;
    }
    engine::TextLabel* label = nullptr;
    TimerLowWarning* warning = nullptr;
};
}  // namespace

TEST(TimerLowWarning, TheCountdownTurnsRedAndBeatsOnlyWhileLittleTimeIsLeft) {
    struct Case {
        float ticked;
        bool warns;
    };
    // The limit is exclusive: a tick of exactly 5 stays calm and 4.9 warns.
    const Case cases[] = {{12, false}, {5, false}, {4.9f, true}, {0.3f, true}};
    for (const Case& c : cases) {
        engine::Engine engine;
        WarningScene s(engine);
        engine.Frame();
        GameTimer::OnTimeTickingStatic.Invoke(c.ticked);
        const float largest = s.LargestScale(engine);
        EXPECT_EQ(s.warning->IsWarning(), c.warns) << c.ticked;
        // Comparing the equality with the flag covers both directions: red when warning, not red
        // otherwise.
        EXPECT_EQ(s.label->color == s.warning->warningColor, c.warns) << c.ticked;
        if (c.warns) {
            EXPECT_GT(largest, 1.15f) << c.ticked << ": it beats";
        } else {
            EXPECT_FLOAT_EQ(largest, 1) << c.ticked;
        }
    }
}

TEST(TimerLowWarning, TheTimeUpOrADisabledWarningLeavesTheTextAsItWas) {
    struct Case {
        const char* what;
        void (*end)(WarningScene&);
    };
    const Case cases[] = {
        {"time is up", [](WarningScene&) { GameTimer::OnTimeExpiredStatic.Invoke(); }},
        {"the warning is switched off", [](WarningScene& s) { s.warning->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        WarningScene s(engine);
        engine.Frame();
        GameTimer::OnTimeTickingStatic.Invoke(2);
        // Gives colour and scale time to leave their resting values, so the checks below prove a
        // reset and not an untouched label.
        engine.RunFrames(5);
        ASSERT_TRUE(s.warning->IsWarning());
        c.end(s);
        engine.Frame();
        EXPECT_FALSE(s.warning->IsWarning()) << c.what;
        EXPECT_EQ(s.label->color, engine::Color(1, 1, 1, 1)) << c.what;
        EXPECT_FLOAT_EQ(s.label->transform()->localScale().x, 1) << c.what;
    }
}
