/*
 * Makes the game's sound clips once per run and gives each scene the objects that play them.
 * Prepare starts a set of clips on another thread and keeps its shared future in a static; Made
 * returns the finished set, starting it first if needed and waiting for it. AddSceneAudio fills an
 * AudioInstancer and a GameAudio from the sets, beside the sources and the mixer setup. Buttons
 * and shop items hold no pointer to these: they find them by object name when pressed.
 */
#include "content/SceneAudio.h"

#include <future>

#include "content/GameContent.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/economy/ShopItem.h"
#include "game/presentation/AudioController.h"
#include "game/presentation/AudioInstancer.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSetup.h"
#include "game/presentation/GameAudio.h"
#include "game/presentation/SynthClips.h"

using namespace engine;

namespace SceneAudio {
namespace {
// AddSceneAudio creates objects under the first two names and the wired callbacks look them up by
// the same constants.
constexpr const char* kInstancerName = "AudioInstancer";
constexpr const char* kGameAudioName = "GameAudio";
constexpr const char* kTitleSceneName = "TitleScene";

// The sounds every scene with sound uses.
struct Sounds {
    // The member initialisers do the synthesis, so constructing the struct is the slow part.
    std::shared_ptr<const AudioClip> inGameMusic = SynthClips::MusicLoop();
    AudioClipList ui = {SynthClips::UiClick(), SynthClips::UiTap()};
    AudioClipList landing = {SynthClips::LandingThump(), SynthClips::LandingPat()};
    AudioClipList miss = {SynthClips::MissWhoosh()};
    std::shared_ptr<const AudioClip> bonus = SynthClips::BonusChime();
    std::shared_ptr<const AudioClip> powerup = SynthClips::PowerupRise();
    std::shared_ptr<const AudioClip> coins = SynthClips::CoinsJingle();
    std::shared_ptr<const AudioClip> purchase = SynthClips::PurchaseChime();
};

// The title's music and ambience (a few megabytes): made only for a run that shows the title.
struct TitleSounds {
    std::shared_ptr<const AudioClip> titleMusic = SynthClips::TitleMusic();
    std::shared_ptr<const AudioClip> town = SynthClips::AmbientTown();
    std::shared_ptr<const AudioClip> birds = SynthClips::AmbientBirds();
};

// Made once for the run. Making them takes a good part of a second, so they are started early on another
// thread (the clips are made from their own numbers alone, no engine state); the first scene that needs
// them waits for whatever is left.
template <class Set>
std::shared_future<std::shared_ptr<const Set>>& BeingMade() {
    // One static per Set type, so the two sets start and finish independently. At exit its
    // destruction waits for a thread still at work, as futures from std::async do.
    static std::shared_future<std::shared_ptr<const Set>> sounds;
    return sounds;
}

template <class Set>
void Prepare() {
    auto& sounds = BeingMade<Set>();
    // valid() is false only before the first start, so later calls do nothing. The test and the
    // assignment are not locked, so calls must come from one thread. The async policy matters too:
    // the default one could put the work off until get().
    if (!sounds.valid())
        sounds = std::async(std::launch::async, [] { return std::make_shared<const Set>(); }).share();
}

template <class Set>
const Set& Made() {
    Prepare<Set>();
    // Blocks until the clips are ready. The static future keeps the set alive, so the reference
    // stays good for the run. An exception thrown while making the set comes out here on every
    // call, since Prepare does not start it again.
    return *BeingMade<Set>().get();
}

Ref<AudioSource> AddSource(GameObject* o, const char* group, float volume, bool loop) {
    auto* source = o->AddComponent<AudioSource>();
    // The source has no clip yet, so it must not start by itself.
    source->playOnAwake = false;
    source->outputGroup = group;
    source->volume = volume;
    source->loop = loop;
    return Ref<AudioSource>(source);
}

void AddAudioManager(Scene& s) {
    GameObject* o = s.CreateObject("AudioManager");
    auto* controller = o->AddComponent<AudioController>();
    controller->effectsSource = AddSource(o, kEffectsGroup, AudioManager::kEffectsVolume, false);
    controller->musicSource = AddSource(o, kMusicGroup, AudioManager::kMusicVolume, true);
    controller->ambientLayer1 = AddSource(o, kMusicGroup, AudioManager::kAmbientLayer1Volume, true);
    controller->ambientLayer2 = AddSource(o, kMusicGroup, AudioManager::kAmbientLayerVolume, true);
    controller->ambientLayer3 = AddSource(o, kMusicGroup, AudioManager::kAmbientLayerVolume, true);
    // Controller and manager point at the same five sources, so what one changes on a source the
    // other sees.
    auto* manager = o->AddComponent<AudioManager>();
    manager->effectsSource = controller->effectsSource;
    manager->musicSource = controller->musicSource;
    manager->ambientLayer1 = controller->ambientLayer1;
    manager->ambientLayer2 = controller->ambientLayer2;
    manager->ambientLayer3 = controller->ambientLayer3;
}

// Gives null when no object has that name, as in a silent scene, so callers test the result.
template <typename T>
T* FindInScene(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void PrepareSounds() {
    Prepare<Sounds>();
}

void PrepareTitleSounds() {
    Prepare<TitleSounds>();
}

std::shared_ptr<AudioMixer> GameMixer() {
    // Set up on the first call and shared afterwards, so AudioSetup and the settings' sliders work
    // on the same levels.
    static const std::shared_ptr<AudioMixer> mixer = [] {
        auto made = std::make_shared<AudioMixer>(kMixerName);
        // Added first, as the two other groups name it as their parent.
        made->AddGroup("Master", kMasterVolume);
        made->AddGroup(kMusicGroup, kMusicVolume, "Master");
        made->AddGroup(kEffectsGroup, kEffectsVolume, "Master");
        return made;
    }();
    return mixer;
}

void AddSceneAudio(Scene& s, const GameContent& content) {
    // Leaves before Made, so silent content does not wait for the clips.
    if (!content.withSound) return;
    const Sounds& sounds = Made<Sounds>();
    AddAudioManager(s);

    auto* setup = s.CreateObject("AudioSetup")->AddComponent<AudioSetup>();
    setup->mixer = GameMixer();
    setup->paramNames = {kMasterVolume, kMusicVolume, kEffectsVolume};

    auto* instancer = s.CreateObject(kInstancerName)->AddComponent<AudioInstancer>();
    // Other scenes leave these three fields unset and so never wait for the title's larger clips.
    if (s.name() == kTitleSceneName) {
        const TitleSounds& title = Made<TitleSounds>();
        instancer->titleMusic = title.titleMusic;
        instancer->ambientLyr1 = title.town;
        instancer->ambientLyr2 = title.birds;
    }
    instancer->inGameMusic = sounds.inGameMusic;
    instancer->uISoundSFX = sounds.ui;
    instancer->landingSoundSFX = sounds.landing;
    instancer->missSoundSFX = sounds.miss;

    auto* cues = s.CreateObject(kGameAudioName)->AddComponent<GameAudio>();
    cues->instancer = instancer;
    cues->bonusClip = sounds.bonus;
    cues->powerupClip = sounds.powerup;
    cues->coinsClip = sounds.coins;
    cues->purchaseClip = sounds.purchase;
}

void WireButtonSound(Button* button) {
    // Looked up at each press instead of captured, so a button can be wired before the scene's
    // audio exists, and in a silent scene the press just makes no sound.
    button->onClick.Wire([] {
        if (auto* instancer = FindInScene<AudioInstancer>(kInstancerName)) instancer->sFXUI();
    });
}

void WirePurchaseSound(ShopItem* item) {
    item->onPurchase.Wire([] {
        if (auto* cues = FindInScene<GameAudio>(kGameAudioName)) cues->PlayPurchase();
    });
}

}  // namespace SceneAudio
