#pragma once
#include <memory>

#include "engine/core/Events.h"
#include "game/foundation/AnimationCurveAsset.h"
#include "game/rules/PowerupBase.h"

// Slows the whole game for a while, then speeds it up again along timeCurve. The curve is read at the
// seconds since the hold ended: negative during the hold, then up to its last key.
class PowerupSlowTime : public PowerupBase {
public:
    PowerupSlowTime();

    std::shared_ptr<AnimationCurveAsset> timeCurve;
    float duration = 1;
    engine::DesignerEvent<> OnActivate;
    engine::DesignerEvent<> OnExpire;

    void Activate(bool requireToken) override;
    bool IsActive() const override { return enabled(); }
    // Game seconds until the time scale is back to normal (0 while idle).
    float RemainingTime() const;
    float endTime() const { return endTime_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float LastKeyTime() const;

    float endTime_ = 0;
};
