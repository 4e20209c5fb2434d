#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

// The game's sounds, made from oscillators and noise: mono, 48 kHz, the same samples on every run. Noise
// comes from a generator of its own, so making a sound never moves the game's random sequence. Each call
// builds a fresh clip.
class SynthClips {
public:
    static constexpr int kSampleRate = 48000;

    // A part settling on the stack: a low sine falling in pitch and a puff of noise, a quarter second long.
    static std::shared_ptr<const engine::AudioClip> LandingThump();
    // A lighter part landing: a shorter, higher knock.
    static std::shared_ptr<const engine::AudioClip> LandingPat();
    // A part falling past the plate: noise swept down through a band-pass filter.
    static std::shared_ptr<const engine::AudioClip> MissWhoosh();
    // A button press: a tick of a few milliseconds.
    static std::shared_ptr<const engine::AudioClip> UiClick();
    // A softer, lower button press, so a row of presses does not sound machine-made.
    static std::shared_ptr<const engine::AudioClip> UiTap();
    // A powerup switched on: a bright sweep up with a shimmer.
    static std::shared_ptr<const engine::AudioClip> PowerupRise();
    // Something bought: the till's clack and two bells.
    static std::shared_ptr<const engine::AudioClip> PurchaseChime();
    // Coins paid: three quick blips going up.
    static std::shared_ptr<const engine::AudioClip> CoinsJingle();
    // Time won: two rising bell notes.
    static std::shared_ptr<const engine::AudioClip> BonusChime();
    // Four bars at 120 beats a minute (8 s): a melody over a bass line with a light hi-hat, made to loop
    // without a seam.
    static std::shared_ptr<const engine::AudioClip> MusicLoop();
    // The title's music: four bars at 96 beats a minute (10 s), soft chords under a slow tune, a seamless
    // loop.
    static std::shared_ptr<const engine::AudioClip> TitleMusic();
    // A town far off (6 s loop): a low rumble that swells and settles.
    static std::shared_ptr<const engine::AudioClip> AmbientTown();
    // Birds in the trees (7 s loop): chirps and trills here and there.
    static std::shared_ptr<const engine::AudioClip> AmbientBirds();
};
