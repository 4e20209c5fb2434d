#pragma once
#include "engine/core/Behaviour.h"

// Switches the wallet's per-frame saving on or off for its scene; the value stays in force until another
// updater changes it.
class PurchaseSaveUpdater : public engine::Behaviour {
public:
    bool updateValue = false;

protected:
    void OnEnable() override;
};
