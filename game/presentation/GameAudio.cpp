#include "game/presentation/GameAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/presentation/SynthClips.h"
#include "game/rules/GameTimer.h"
#include "game/stacking/SandwichStackPart.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {
struct Synthesised {
    std::shared_ptr<const AudioClip> music, landing, miss, bonus, click;
};

// Made once for the run: every new game reuses them.
const Synthesised& Sounds() {
    static const Synthesised sounds{SynthClips::MusicLoop(), SynthClips::LandingThump(),
                                    SynthClips::MissWhoosh(), SynthClips::BonusChime(),
                                    SynthClips::UiClick()};
    return sounds;
}
}  // namespace

void GameAudio::Awake() {
    const Synthesised& sounds = Sounds();
    if (!musicClip) musicClip = sounds.music;
    if (!landingClip) landingClip = sounds.landing;
    if (!missClip) missClip = sounds.miss;
    if (!bonusClip) bonusClip = sounds.bonus;
    if (!clickClip) clickClip = sounds.click;

    // Neither source starts itself: the music follows this behaviour's enable, effects are one-shots.
    AudioSource* music = gameObject()->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->clip = musicClip;
    music->loop = true;
    music->volume = musicVolume;
    musicSource = music;
    AudioSource* effects = gameObject()->AddComponent<AudioSource>();
    effects->playOnAwake = false;
    effects->volume = effectsVolume;
    effectsSource = effects;
}

void GameAudio::OnEnable() {
    landListener =
        SandwichStackPart::AddOnLandStatic([this](SandwichStackPart*) { PlayEffect(landingClip); }, this);
    timeLostListener = GameTimer::OnTimeLostStatic.Listen([this](float) { PlayEffect(missClip); }, this);
    timeGainListener = GameTimer::OnTimeGainStatic.Listen([this](float) { PlayEffect(bonusClip); }, this);
    if (musicSource) musicSource->Play();
}

void GameAudio::OnDisable() {
    SandwichStackPart::RemoveOnLandStatic(landListener);
    timeLostListener.Reset();
    timeGainListener.Reset();
    if (musicSource) musicSource->Stop();
}

void GameAudio::PlayUiClick() {
    PlayEffect(clickClip);
}

void GameAudio::PlayEffect(const std::shared_ptr<const AudioClip>& clip) {
    if (clip && effectsSource && effectsSource->isActiveAndEnabled()) effectsSource->PlayOneShot(clip);
}
