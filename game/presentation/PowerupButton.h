#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "game/rules/PowerupManager.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine
class PowerupBase;

// A HUD button that spends one token on its powerup: it shows the token count, is greyed while none is
// left, and fills a bar with the time the powerup still runs.
class PowerupButton : public engine::Behaviour {
public:
    PowerupManager::PowerupTypes type = PowerupManager::PowerupTypes::Slowtime;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::TextLabel> countText;
    engine::Ref<engine::Image> activeBar;  // optional; hidden while the powerup is idle

    // The button's action.
    void Press();
    PowerupBase* powerup() const { return powerup_.get(); }
    // Can be pressed now: shown, a token left.
    bool Usable() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();

    engine::Ref<PowerupBase> powerup_;
    engine::ListenerId tokenListener = 0;
    float activeSpan = 0;  // the running time the bar stands for, taken when it last grew
};
