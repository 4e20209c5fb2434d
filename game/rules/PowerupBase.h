#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "game/economy/CurrencyPurchaseObject.h"
#include "game/rules/PowerupManager.h"

// One powerup of the stacking scene, paid for with one of its tokens.
class PowerupBase : public engine::Behaviour {
public:
    // Every activation that happened, paid or free.
    static inline engine::CallbackList<PowerupManager::PowerupTypes> OnPowerupUsed;

    PowerupManager::PowerupTypes type;
    std::shared_ptr<CurrencyPurchaseObject> token;

    // With requireToken a token must be spent for the activation to happen; without, it is free.
    virtual void Activate(bool requireToken) = 0;
    // Slow time and the score multiplier are active while enabled; sticky never stays active.
    virtual bool IsActive() const { return false; }

protected:
    explicit PowerupBase(PowerupManager::PowerupTypes t) : type(t) {}
    // A token spent, or none needed.
    bool Pay(bool requireToken) {
        const bool paid = !requireToken || (token && token->Consume(1));
        if (paid) OnPowerupUsed.Invoke(type);
        return paid;
    }
};
