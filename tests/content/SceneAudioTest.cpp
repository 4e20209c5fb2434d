// Which of the game's sounds each scene with sound is given.
#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/TempDataFolder.h"
#include "game/presentation/AudioInstancer.h"
#include "game/presentation/AudioManager.h"

namespace {
// An empty slot reads as "-", so the table can demand that a scene holds no clip, and a failed
// comparison prints names.
std::string Name(const std::shared_ptr<const engine::AudioClip>& clip) {
    return clip ? clip->name() : "-";
}
}  // namespace

TEST(SceneAudio, OnlyTheTitleHoldsTheTitlesMusicAndAmbienceAndEveryScenePlaysItsOwn) {
    struct Case {
        const char* scene;
        const char* titleMusic;  // what the scene's instancer holds
        const char* town;
        const char* playing;  // the music once the scene has run a frame
    };
    const Case cases[] = {
        {"TitleScene", "TitleMusic", "AmbientTown", "TitleMusic"},
        {"StackingGame", "-", "-", "MusicLoop"},
    };
    engine::test::TempDataFolder data;
    // Registered once with sound on; each row then loads its scene into a fresh engine, so no
    // objects carry over from the title.
    const GameContent content = RegisterGameContent(Sound::On);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::Engine engine;
        ASSERT_TRUE(engine.LoadSceneNow(c.scene));
        // The music is checked only after a frame has run, as the table's last column requires.
        engine.Frame();
        engine::GameObject* o = engine::GameObject::Find("AudioInstancer");
        ASSERT_NE(o, nullptr);
        const auto* instancer = o->GetComponent<AudioInstancer>();
        EXPECT_EQ(Name(instancer->titleMusic), c.titleMusic);
        EXPECT_EQ(Name(instancer->ambientLyr1), c.town);
        // Both scenes hold the in-game loop, but the title must not play it: there the source
        // below has "TitleMusic", while the stacking game has "MusicLoop".
        EXPECT_EQ(Name(instancer->inGameMusic), "MusicLoop");
        ASSERT_NE(AudioManager::Instance(), nullptr);
        EXPECT_EQ(Name(AudioManager::Instance()->musicSource->clip), c.playing);
    }
}
