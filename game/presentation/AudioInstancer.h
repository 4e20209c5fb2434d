#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/presentation/AudioManager.h"

// A scene's sounds, played through the audio service: the title starts its music and ambience, the stacking
// game its music; any other scene starts nothing, so what was playing carries on. The scene's events call
// the three effect methods.
class AudioInstancer : public engine::Behaviour {
public:
    std::shared_ptr<const engine::AudioClip> titleMusic;
    std::shared_ptr<const engine::AudioClip> inGameMusic;
    std::shared_ptr<const engine::AudioClip> ambientLyr1;
    std::shared_ptr<const engine::AudioClip> ambientLyr2;
    AudioClipList uISoundSFX;
    AudioClipList landingSoundSFX;
    AudioClipList missSoundSFX;

    // With no audio service these do nothing.
    void sFXUI();
    void sFXLanding();
    void sFXmiss();

    // The scene it found itself in on its first frame.
    const std::string& sceneName() const { return sceneName_; }

protected:
    void Start() override;

private:
    std::string sceneName_;
};
