#pragma once
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class PowerupBase;
class PowerupSlowTime;
class PowerupSticky;

// Finds the powerups of the stacking scene: every powerup behaviour on its object and its active children.
class PowerupManager : public engine::Behaviour {
public:
    enum class PowerupTypes { Slowtime = 0, Sticky = 1, ScoreMult2x = 2 };

    // The newest manager: a second one is reported but takes over all the same.
    static inline engine::Ref<PowerupManager> instance;

    std::map<PowerupTypes, engine::Ref<PowerupBase>> powerupObjects;

    // Null when the scene has no powerup of that type.
    PowerupBase* GetPowerup(PowerupTypes type) const;
    PowerupSlowTime* GetPowerupSlowTime() const;
    PowerupSticky* GetPowerupSticky() const;

protected:
    void Awake() override;
};
