#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}
class AudioManager;

// The settings' two mute toggles (on means muted), kept in the preference store as "sfxToggle" and
// "musicToggle". The scene wires each toggle's value change to its mute method; on its first frame the
// finder sets the toggles to what is stored, so a stored mute holds from the moment a scene starts.
class AudioFinder : public engine::Behaviour {
public:
    static constexpr const char* kSfxToggleKey = "sfxToggle";
    static constexpr const char* kMusicToggleKey = "musicToggle";

    engine::Ref<AudioManager> musicManagerOBJ;
    engine::Ref<engine::Toggle> sFXToggle;
    engine::Ref<engine::Toggle> musicToggle;

    void muteMusicFFinder(bool muted);
    void muteSFXFFinder(bool muted);
    // The toggles from the sources' levels: on where a level is 0.
    void toggleUpdater();

protected:
    void Awake() override;
    void Start() override;
};
