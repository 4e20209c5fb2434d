#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/presentation/GameAudio.h"
#include "game/rules/GameTimer.h"
#include "game/stacking/StackingTestScene.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {
GameAudio* AddGameAudio(engine::Engine& engine) {
    return engine.activeScene().CreateObject("Audio")->AddComponent<GameAudio>();
}

// The clips the effects source is playing, oldest first.
std::vector<std::shared_ptr<const AudioClip>> Effects(const GameAudio& audio) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const AudioSource::Voice& v : audio.effectsSource->oneShots()) clips.push_back(v.clip);
    return clips;
}
}  // namespace

TEST(GameAudio, TheMusicLoopsFromTheStartAndEffectsWait) {
    engine::Engine engine;
    GameAudio* audio = AddGameAudio(engine);
    engine.RunFrames(2);

    ASSERT_TRUE(audio->musicSource);
    ASSERT_TRUE(audio->effectsSource);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_TRUE(audio->musicSource->loop);
    EXPECT_EQ(audio->musicSource->clip, audio->musicClip);
    EXPECT_EQ(audio->musicClip->name(), "MusicLoop");
    EXPECT_FALSE(audio->effectsSource->isPlaying());
    EXPECT_TRUE(audio->effectsSource->oneShots().empty());
    EXPECT_EQ(audio->musicSource->volume, audio->musicVolume);
    EXPECT_EQ(audio->effectsSource->volume, audio->effectsVolume);
}

TEST(GameAudio, MissesAndBonusesPlayTheirClipsOverEachOther) {
    engine::Engine engine;
    GameAudio* audio = AddGameAudio(engine);
    engine.Frame();

    GameTimer::OnTimeLostStatic.Invoke(10);
    GameTimer::OnTimeGainStatic.Invoke(2);
    GameTimer::OnTimeGainStatic.Invoke(2);
    EXPECT_EQ(Effects(*audio), (std::vector{audio->missClip, audio->bonusClip, audio->bonusClip}));
    EXPECT_EQ(audio->missClip->name(), "MissWhoosh");
    EXPECT_EQ(audio->bonusClip->name(), "BonusChime");
    EXPECT_TRUE(audio->musicSource->isPlaying()) << "effects never cut the music";
}

TEST(GameAudio, ALandingThumps) {
    engine::Engine engine;
    stacking_test::StackScene s(engine);
    GameAudio* audio = AddGameAudio(engine);
    SandwichStackPart* falling = s.Part(stacking_test::PartTemplate(stacking_test::Type::Meat), {0, 2, 0});

    ASSERT_TRUE(s.RunUntil([&] { return falling->Landed(); }));
    ASSERT_EQ(Effects(*audio).size(), 1u);
    EXPECT_EQ(Effects(*audio)[0], audio->landingClip);
    EXPECT_EQ(audio->landingClip->name(), "LandingThump");
}

TEST(GameAudio, AButtonCanClick) {
    engine::Engine engine;
    GameAudio* audio = AddGameAudio(engine);
    audio->PlayUiClick();
    EXPECT_EQ(Effects(*audio), (std::vector{audio->clickClip}));
    EXPECT_EQ(audio->clickClip->name(), "UiClick");
}

TEST(GameAudio, DisabledItHearsNothingAndTheMusicStopsUntilEnabledAgain) {
    engine::Engine engine;
    GameAudio* audio = AddGameAudio(engine);
    engine.RunFrames(30);
    audio->SetEnabled(false);

    GameTimer::OnTimeLostStatic.Invoke(10);
    GameTimer::OnTimeGainStatic.Invoke(2);
    EXPECT_TRUE(Effects(*audio).empty());
    EXPECT_FALSE(audio->musicSource->isPlaying());

    audio->SetEnabled(true);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_EQ(audio->musicSource->time(), 0);
    GameTimer::OnTimeLostStatic.Invoke(10);
    EXPECT_EQ(Effects(*audio).size(), 1u);
}

TEST(GameAudio, ADeactivatedObjectStaysQuietAndPlaysAgainWhenBack) {
    engine::Engine engine;
    GameAudio* audio = AddGameAudio(engine);
    engine.Frame();
    audio->gameObject()->SetActive(false);
    GameTimer::OnTimeGainStatic.Invoke(2);
    audio->PlayUiClick();
    EXPECT_TRUE(AudioSource::All().empty());

    audio->gameObject()->SetActive(true);
    engine.Frame();
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_TRUE(Effects(*audio).empty()) << "nothing asked for while away plays late";
}

TEST(GameAudio, ClipsTheSceneGivesAreKept) {
    auto thud = AudioClip::FromSamples("thud", 48000, 1, std::vector<float>(480, 0.1f));
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    scene.BeginBuild();
    auto* audio = scene.CreateObject("Audio")->AddComponent<GameAudio>();
    audio->missClip = thud;
    scene.EndBuild();

    GameTimer::OnTimeLostStatic.Invoke(10);
    EXPECT_EQ(Effects(*audio), (std::vector{thud}));
    EXPECT_EQ(audio->bonusClip->name(), "BonusChime") << "the others are still the synthesised ones";
    EXPECT_TRUE(audio->musicSource->isPlaying());
}
