/*
 * Builds a lookup from powerup type to powerup once, in Awake, and answers later requests from it.
 * Lookups made before Awake has run find an empty map and give null. The typed getters go through
 * GetPowerup and then narrow the result, so the type key chooses the entry and the cast checks its
 * class.
 */
#include "game/rules/PowerupManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/rules/PowerupBase.h"
#include "game/rules/PowerupSlowTime.h"
#include "game/rules/PowerupSticky.h"

void PowerupManager::Awake() {
    if (instance && instance.get() != this) {
        // Once for each of the two objects, so both can be found.
        engine::Log::Error("Multiple of a singleton get rid of one of them (" + gameObject()->name + ")");
        engine::Log::Error("Multiple of a singleton get rid of one of them (" + instance->gameObject()->name + ")");
    }
    instance = this;
    for (PowerupBase* powerup : gameObject()->GetComponentsInChildren<PowerupBase>()) {
        // try_emplace leaves an existing entry alone: with two Sticky powerups the first one
        // visited stays and the second is only reported.
        if (!powerupObjects.try_emplace(powerup->type, powerup).second)
            engine::Log::Error("PowerupManager: a second powerup of type " +
                               std::to_string(static_cast<int>(powerup->type)) + " on '" +
                               powerup->gameObject()->name + "' is ignored");
    }
}

PowerupBase* PowerupManager::GetPowerup(PowerupTypes type) const {
    const auto found = powerupObjects.find(type);
    return found == powerupObjects.end() ? nullptr : found->second.get();
}

PowerupSlowTime* PowerupManager::GetPowerupSlowTime() const {
    // Null in two cases: no entry for the type, or an entry whose object is of another class.
    return dynamic_cast<PowerupSlowTime*>(GetPowerup(PowerupTypes::Slowtime));
}

PowerupSticky* PowerupManager::GetPowerupSticky() const {
    return dynamic_cast<PowerupSticky*>(GetPowerup(PowerupTypes::Sticky));
}
