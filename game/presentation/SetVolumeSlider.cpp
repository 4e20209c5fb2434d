/*
 * Links a slider and a mixer parameter in both directions. On enabling, the mixer's level sets the
 * slider silently; after that, slider changes go to the mixer and the preference store.
 */
#include "game/presentation/SetVolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"

using engine::AudioMixer;

void SetVolumeSlider::Awake() {
    slider = gameObject()->GetComponent<engine::Slider>();
}

void SetVolumeSlider::OnEnable() {
    if (slider) listener_ = slider->onValueChanged.Listen([this](float v) { SetLevel(v); }, this);
    SetSlider();
}

void SetVolumeSlider::OnDisable() {
    listener_.Reset();
}

void SetVolumeSlider::SetSlider() {
    float dB = 0;
    // A parameter that cannot be read counts as 0 dB, which is 10^0 = 1, a full slider.
    if (!mixer || !mixer->GetFloat(paramName, dB)) dB = 0;
    // 10^(dB / 20), with the mixer's floor (silence) shown as 0.
    if (slider) slider->SetValueWithoutNotify(AudioMixer::DecibelsToLinear(dB));
}

void SetVolumeSlider::SetLevel(float sliderValue) {
    // Must come before the clamp, which would let NaN through because its comparisons are all
    // false.
    if (std::isnan(sliderValue)) {
        engine::Log::Warning("SetVolumeSlider: a level that is not a number was ignored for " + paramName);
        return;
    }
    const float level = std::clamp(sliderValue, 0.f, 1.f);
    // Without a mixer nothing is stored either, as the key needs its name.
    if (!mixer) return;
    mixer->SetFloat(paramName, AudioMixer::LinearToDecibels(level));
    engine::PlayerPrefs::SetFloat(mixer->name() + "_" + paramName, level);
}
