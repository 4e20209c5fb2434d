/*
 * Checks which sound each game event sets off and through which route it plays. Misses and
 * landings go through the instancer to the shared effects source, while bonuses, power-ups, coins
 * and purchases are one-shots layered on top. Tests raise the game's static delegates, or call
 * PlayPurchase, then compare clip names on both routes. The scene must be built and run for one
 * frame before a cue is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioRig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/presentation/AudioInstancer.h"
#include "game/presentation/GameAudio.h"
#include "game/rules/CoinGrantHook.h"
#include "game/rules/GameTimer.h"
#include "game/rules/PowerupBase.h"
#include "game/stacking/StackingTestScene.h"

using audio_test::Clip;
using audio_test::OneShots;

namespace {
// The audio service, an instancer with one clip per kind and the game's cues, as the stacking scene has them.
struct Cues {
    explicit Cues(engine::Engine& engine) {
        engine::Scene& s = engine.activeScene();
        audio = audio_test::AddAudioManager(s);
        s.BeginBuild();
        instancer = s.CreateObject("AudioInstancer")->AddComponent<AudioInstancer>();
        // A single clip per kind makes the random choice predictable, so tests can compare names.
        instancer->landingSoundSFX = {Clip("thump")};
        instancer->missSoundSFX = {Clip("whoosh")};
        game = s.CreateObject("GameAudio")->AddComponent<GameAudio>();
        game->instancer = instancer;
        game->bonusClip = Clip("chime");
        game->powerupClip = Clip("rise");
        game->coinsClip = Clip("coins");
        game->purchaseClip = Clip("till");
        s.EndBuild();
        engine.Frame();
    }
    // Gives "-" when the effects source is idle; the clip is looked at only while it plays.
    std::string RandomEffect() const {
        return audio->effectsSource->isPlaying() ? audio->effectsSource->clip->name() : "-";
    }
    AudioManager* audio;
    AudioInstancer* instancer;
    GameAudio* game;
};
}  // namespace

TEST(GameAudio, MissesAreRandomEffectsAndBonusesPlayOverThem) {
    engine::Engine engine;
    Cues cues(engine);
    GameTimer::OnTimeLostStatic.Invoke(10);
    GameTimer::OnTimeGainStatic.Invoke(2);
    GameTimer::OnTimeGainStatic.Invoke(2);
    EXPECT_EQ(cues.RandomEffect(), "whoosh");
    // Two gains in a row give two chimes, so a one-shot does not replace the one before it.
    EXPECT_EQ(OneShots(*cues.audio), (std::vector<std::string>{"chime", "chime"}));
}

TEST(GameAudio, ALandingThumps) {
    engine::Engine engine;
    stacking_test::StackScene s(engine);
    Cues cues(engine);
    SandwichStackPart* falling = s.Part(stacking_test::PartTemplate(stacking_test::Type::Meat), {0, 2, 0});
    // Stops the test here if the part does not land, since the check below would then say nothing
    // about the cue.
    ASSERT_TRUE(s.RunUntil([&] { return falling->Landed(); }));
    EXPECT_EQ(cues.RandomEffect(), "thump");
}

TEST(GameAudio, PowerupsCoinsAndPurchasesAreOneShots) {
    engine::Engine engine;
    Cues cues(engine);
    PowerupBase::OnPowerupUsed.Invoke(PowerupManager::PowerupTypes{});
    CoinGrantHook::AddCurency.Invoke(0);  // nothing paid: no jingle
    CoinGrantHook::AddCurency.Invoke(12);
    cues.game->PlayPurchase();
    EXPECT_EQ(OneShots(*cues.audio), (std::vector<std::string>{"rise", "coins", "till"}));
    // One-shots leave the effects source idle, so they cannot cut off a miss or landing sound.
    EXPECT_EQ(cues.RandomEffect(), "-");
}

TEST(GameAudio, DisabledOrDeactivatedItHearsNothingAndNothingPlaysLate) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivated" : "disabled");
        // Each pass gets its own engine, so sounds from the disabled case cannot leak into the
        // deactivated one.
        engine::Engine engine;
        Cues cues(engine);
        if (deactivate)
            cues.game->gameObject()->SetActive(false);
        else
            cues.game->SetEnabled(false);
        GameTimer::OnTimeLostStatic.Invoke(10);
        GameTimer::OnTimeGainStatic.Invoke(2);
        PowerupBase::OnPowerupUsed.Invoke(PowerupManager::PowerupTypes{});
        // This is a direct call, not an event, so dropping the delegate subscriptions alone would
        // not silence it.
        cues.game->PlayPurchase();
        EXPECT_EQ(cues.RandomEffect(), "-");
        EXPECT_TRUE(OneShots(*cues.audio).empty());

        if (deactivate)
            cues.game->gameObject()->SetActive(true);
        else
            cues.game->SetEnabled(true);
        // Runs a frame so that any cue held back while the component was off would have its chance
        // to show up.
        engine.Frame();
        EXPECT_TRUE(OneShots(*cues.audio).empty()) << "nothing asked for while away plays late";
        GameTimer::OnTimeGainStatic.Invoke(2);
        // Exactly one chime shows that coming back listens again, and only once: a doubled
        // subscription would give two.
        EXPECT_EQ(OneShots(*cues.audio), (std::vector<std::string>{"chime"}));
    }
}

TEST(GameAudio, WithoutTheAudioServiceTheCuesAreSilent) {
    engine::Engine engine;
    Cues cues(engine);
    engine::Destroy(cues.audio->gameObject());
    // The frame lets the destruction finish before the cues are raised. After it cues.audio must
    // not be used, which is why the check looks at all audio sources instead.
    engine.Frame();
    GameTimer::OnTimeLostStatic.Invoke(10);
    GameTimer::OnTimeGainStatic.Invoke(2);
    cues.game->PlayPurchase();
    EXPECT_TRUE(engine::AudioSource::All().empty());
}
