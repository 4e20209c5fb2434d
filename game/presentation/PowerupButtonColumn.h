#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"

// The HUD's powerup buttons. A game played with powerups switched off pays more, so the buttons are hidden
// (and cannot be pressed) while that modifier is on; read when the game starts.
class PowerupButtonColumn : public engine::Behaviour {
public:
    void OnGameBegin();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerId gameStartListener = 0;
};
