/*
 * Runs a flickering light for two simulated minutes and checks that its intensity keeps swinging
 * between a low and a high range. The turning points are found afterwards by comparing each sample
 * with its neighbours.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Light2D.h"
#include "game/presentation/LightTweenScript.h"

TEST(LightTweenScript, FlickersBetweenItsRangesForEver) {
    engine::Random::InitState(7);
    engine::Engine engine;
    engine::GameObject* lamp = engine.activeScene().CreateObject("Lamp");
    auto* light = lamp->AddComponent<engine::Light2D>();
    auto* flicker = lamp->AddComponent<LightTweenScript>();
    engine.Frame(0.25f);
    EXPECT_GE(flicker->previousLow, 0.35f);
    EXPECT_LE(flicker->previousLow, 0.8f);
    EXPECT_GE(flicker->previousHigh, 1.5f);
    EXPECT_LE(flicker->previousHigh, 2.2f);

    // Two minutes: every leg takes 4 to 10 s, so at least a dozen turns.
    std::vector<float> samples;
    for (int i = 0; i < 480; ++i) {
        engine.Frame(0.25f);
        samples.push_back(light->intensity);
    }
    int peaks = 0, troughs = 0;
    for (size_t i = 1; i + 1 < samples.size(); ++i) {
        EXPECT_GE(samples[i], 0.35f - 1e-4f);
        EXPECT_LE(samples[i], 2.2f + 1e-4f);
        // Strict on one side only, so a flat top counts once: in 1.9, 2.0, 2.0, 1.9 just the first
        // 2.0 is a peak.
        if (samples[i] > samples[i - 1] && samples[i] >= samples[i + 1]) {
            ++peaks;
            // Samples are 0.25 s apart and can miss the exact turn, hence the slack of 0.05.
            EXPECT_GE(samples[i], 1.5f - 0.05f);
        }
        if (samples[i] < samples[i - 1] && samples[i] <= samples[i + 1]) {
            ++troughs;
            EXPECT_LE(samples[i], 0.8f + 0.05f);
        }
    }
    // Legs of 10 s give 12 turns in 120 s, six of each kind. Legs of 4 s give 30, so 15 peaks.
    EXPECT_GE(peaks, 6);
    EXPECT_GE(troughs, 6);
    EXPECT_LE(peaks, 15);  // no leg shorter than 4 s
}
