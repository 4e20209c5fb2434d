/*
 * Checks that one call to a muter on AudioController sets the volumes of five sources, not just
 * those it is named after. For each table row a fresh engine gets an audio service from the rig,
 * the controller is handed the service's own sources, and a member pointer makes the call. No
 * frame runs, so the levels must change within the call itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioRig.h"
#include "engine/core/Engine.h"
#include "game/presentation/AudioController.h"

TEST(AudioController, EachMuterSetsAllFiveLevels) {
    struct Case {
        const char* name;
        void (AudioController::*call)(bool);
        bool muted;
        std::vector<float> levels;  // effects, music, layer 1, layer 2, layer 3
    };
    const Case cases[] = {
        {"audioMuter on", &AudioController::audioMuter, true, {0, 0, 0, 0, 0}},
        {"audioMuter off", &AudioController::audioMuter, false, {0.5f, 1, 0.5f, 0.2f, 0.2f}},
        // Muting effects brings music and ambience back to their normal levels.
        {"sFXMuter on", &AudioController::sFXMuter, true, {0, 1, 0.5f, 0.2f, 0.2f}},
        {"sFXMuter off", &AudioController::sFXMuter, false, {0.5f, 1, 0.5f, 0.2f, 0.2f}},
        {"musicMuter on", &AudioController::musicMuter, true, {0.5f, 0, 0, 0, 0}},
        {"musicMuter off", &AudioController::musicMuter, false, {0.5f, 1, 0.5f, 0.2f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        AudioManager* audio = audio_test::AddAudioManager(engine.activeScene());
        auto* controller = audio->gameObject()->AddComponent<AudioController>();
        controller->effectsSource = audio->effectsSource;
        controller->musicSource = audio->musicSource;
        controller->ambientLayer1 = audio->ambientLayer1;
        controller->ambientLayer2 = audio->ambientLayer2;
        controller->ambientLayer3 = audio->ambientLayer3;
        const std::vector<engine::AudioSource*> sources = {
            audio->effectsSource.get(), audio->musicSource.get(), audio->ambientLayer1.get(),
            audio->ambientLayer2.get(), audio->ambientLayer3.get()};
        // 0.3 is not an expected level in any row, so a source the muter left alone would show up
        // as a mismatch.
        for (engine::AudioSource* source : sources) source->volume = 0.3f;
        (controller->*c.call)(c.muted);
        for (size_t i = 0; i < sources.size(); ++i)
            EXPECT_FLOAT_EQ(sources[i]->volume, c.levels[i]) << "source " << i;
    }
}
