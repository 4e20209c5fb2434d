/*
 * Runs AudioSource components inside an Engine and reads their playhead, state and output volume
 * after a known number of frames. Play drives the source's own clip, while PlayOneShot adds sounds
 * that advance beside it, each with its own time. Stop and Pause act on both kinds. Each test
 * makes its Engine first, because the objects are created in that engine's active scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Expected times are counted in frames of this length, so 30 frames are 0.5 s.
constexpr float kFrame = 1.f / 60;

// One channel at a low rate keeps the clips small: half a second is 600 samples, and one frame
// covers 20 of them.
std::shared_ptr<const AudioClip> Tone(float seconds) {
    constexpr int rate = 1200;
    return AudioClip::FromSamples("tone", rate, 1,
                                  std::vector<float>(static_cast<size_t>(seconds * rate), 0.5f));
}

// The clip is set only after the component has been added, so the tests start it themselves with
// Play.
AudioSource* MakeSource(Engine& engine, std::shared_ptr<const AudioClip> clip) {
    auto* source = engine.activeScene().CreateObject("speaker")->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return source;
}
}  // namespace

TEST(AudioSource, TimeAdvancesInRealTimeTimesPitch) {
    struct Case {
        float pitch, timeScale, expected;
    };
    // The last case stops game time altogether and still expects 0.5 s, since sound follows real
    // time.
    for (Case c : {Case{1, 1, 0.5f}, Case{0.5f, 1, 0.25f}, Case{1.5f, 1, 0.75f}, Case{1, 0, 0.5f}}) {
        Engine engine;
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = MakeSource(engine, Tone(2));
        source->pitch = c.pitch;
        source->Play();
        engine.RunFrames(30);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), c.expected, 1e-4f)
            << "pitch " << c.pitch << " time scale " << c.timeScale;
    }
}

TEST(AudioSource, StopsAtTheEndOfAClipThatDoesNotLoop) {
    Engine engine;
    AudioSource* source = MakeSource(engine, Tone(1));
    source->Play();
    // 59 frames stay just short of one second and 61 go just past it, so the test does not depend
    // on how the sum rounds at exactly 60.
    engine.RunFrames(59);
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST(AudioSource, LoopWrapsToTheStart) {
    Engine engine;
    AudioSource* source = MakeSource(engine, Tone(1));
    source->loop = true;
    source->Play();
    engine.RunFrames(90);
    EXPECT_TRUE(source->isPlaying());
    // 90 frames are 1.5 s, which wraps to 0.5 s in a clip of one second.
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

TEST(AudioSource, PlayRestartsTheClipAndNeedsOne) {
    Engine engine;
    AudioSource* source = MakeSource(engine, Tone(2));
    source->Play();
    engine.RunFrames(30);
    source->Play();
    // The playhead is back at the start at once, without waiting for a frame.
    EXPECT_EQ(source->time(), 0);
    EXPECT_TRUE(source->isPlaying());
    source->clip = nullptr;
    source->Stop();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSource, OneShotsOverlapAndLeaveWhenDone) {
    Engine engine;
    AudioSource* source = MakeSource(engine, Tone(2));
    source->Play();
    source->PlayOneShot(Tone(0.5f), 0.8f);
    engine.RunFrames(15);
    source->PlayOneShot(Tone(0.5f));
    ASSERT_EQ(source->oneShots().size(), 2u);
    EXPECT_NEAR(source->oneShots()[0].time, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.8f);
    EXPECT_EQ(source->oneShots()[1].time, 0);
    engine.RunFrames(20);  // the first is done at 0.5 s, the second is at 0.33 s
    // The first one-shot has run 35 frames, about 0.58 s, and has been removed, so the second has
    // moved to index 0.
    ASSERT_EQ(source->oneShots().size(), 1u);
    EXPECT_NEAR(source->oneShots()[0].time, 20 * kFrame, 1e-4f);
    engine.RunFrames(20);
    EXPECT_TRUE(source->oneShots().empty());
    // The clip played on underneath.
    EXPECT_NEAR(source->time(), 55 * kFrame, 1e-4f);
}

TEST(AudioSource, PlayKeepsOneShotsAndStopEndsThemToo) {
    Engine engine;
    AudioSource* source = MakeSource(engine, Tone(2));
    source->PlayOneShot(Tone(1));
    source->Play();
    // Play restarts only the source's own clip and leaves running one-shots in place.
    EXPECT_EQ(source->oneShots().size(), 1u);
    engine.RunFrames(5);
    source->Stop();
    EXPECT_TRUE(source->oneShots().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSource, PlayOneShotWithoutAClipWarnsAndPlaysNothing) {
    Engine engine;
    AudioSource* source = MakeSource(engine, nullptr);
    LogCapture log;
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(source->oneShots().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot"));
}

TEST(AudioSource, MuteSilencesButTimeRunsOn) {
    Engine engine;
    AudioSource* source = MakeSource(engine, Tone(2));
    source->volume = 0.6f;
    EXPECT_FLOAT_EQ(source->outputVolume(), 0.6f);
    source->Play();
    source->mute = true;
    engine.RunFrames(30);
    EXPECT_EQ(source->outputVolume(), 0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->mute = false;
    // Volumes above 1 are accepted in the field and limited when the output volume is worked out.
    source->volume = 3;
    EXPECT_EQ(source->outputVolume(), 1);
}

TEST(AudioSource, PauseHoldsThePlayheadUntilUnPaused) {
    Engine engine;
    AudioSource* source = MakeSource(engine, Tone(2));
    source->Play();
    source->PlayOneShot(Tone(1));
    engine.RunFrames(15);
    source->Pause();
    // A paused source does not count as playing, so isPaused is what tells it from a stopped one.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    engine.RunFrames(30);
    // The 30 paused frames add nothing. The 15 frames before and the 15 after make up the 0.5 s at
    // the end.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    EXPECT_NEAR(source->oneShots()[0].time, 0.25f, 1e-4f);
    source->UnPause();
    engine.RunFrames(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
}

TEST(AudioSource, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
    Engine engine;
    AudioSource* source = nullptr;
    // The builder sets the clip and the loop flag as part of Instantiate, so the source can start
    // by itself before any frame has run. It also passes the pointer out to the test.
    Template speaker("speaker", [&](GameObject& root) {
        source = root.AddComponent<AudioSource>();
        source->clip = Tone(2);
        source->loop = true;
    });
    engine.activeScene().Instantiate(speaker, {}, 0);
    EXPECT_TRUE(source->isPlaying());
    // Kept as a reference, so the later searches see the list as it is then, with the source
    // leaving when disabled.
    const auto& all = AudioSource::All();
    EXPECT_NE(std::find(all.begin(), all.end(), source), all.end());
    engine.RunFrames(10);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(std::find(all.begin(), all.end(), source), all.end());
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Enabling again starts the clip from the beginning and does not resume where it was.
    EXPECT_EQ(source->time(), 0);

    auto* quiet = engine.activeScene().CreateObject("quiet")->AddComponent<AudioSource>();
    quiet->playOnAwake = false;
    quiet->clip = Tone(1);
    // Turning it off and on gives the source another chance to start, now with a clip in place, so
    // only the flag can be what keeps it silent.
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    EXPECT_FALSE(quiet->isPlaying());
}
