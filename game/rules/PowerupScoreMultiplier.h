#pragma once
#include "engine/core/Events.h"
#include "game/rules/PowerupBase.h"

// For a while, every part that joins the count earns scoreMultiplier bonus points.
class PowerupScoreMultiplier : public PowerupBase {
public:
    PowerupScoreMultiplier();

    float duration = 0;
    float scoreMultiplier = 2;
    engine::DesignerEvent<> OnActivate;
    engine::DesignerEvent<> OnExpire;

    void Activate(bool requireToken) override;
    bool IsActive() const override { return enabled(); }
    // Game seconds the multiplier still runs (0 while idle).
    float RemainingTime() const;
    float endTime() const { return endTime_; }

protected:
    void Awake() override;
    void Update() override;

private:
    float endTime_ = 0;
    int lastScore = 0;
};
