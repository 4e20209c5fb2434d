#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class AudioMixer;
class Slider;
}  // namespace engine

// A slider (on the same object) for one mixer level: linear 0..1 on the slider, decibels in the mixer, and
// the linear value kept in the preference store under mixer name + "_" + paramName.
class SetVolumeSlider : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioMixer> mixer;
    std::string paramName;
    engine::Ref<engine::Slider> slider;

    // Values outside [0, 1] are taken to the nearer end; NaN changes nothing.
    void SetLevel(float sliderValue);
    // The slider from the mixer's level, without raising its event.
    void SetSlider();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedListener listener_;
};
