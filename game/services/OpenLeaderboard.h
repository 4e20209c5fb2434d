#pragma once
#include "engine/core/Behaviour.h"

// A button's behaviour: opens the games service's leaderboard screen.
class OpenLeaderboard : public engine::Behaviour {
public:
    void Open();
};
