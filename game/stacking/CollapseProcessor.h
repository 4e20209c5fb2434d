#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Task.h"

// Has the coin balances saved shortly after the countdown runs out, so coins earned in the game are
// kept even if the player leaves at once.
class CollapseProcessor : public engine::Behaviour {
public:
    // The wallet joins this to save its balances; with no wallet nobody listens and nothing is saved.
    static inline engine::CallbackList<> OnSaveRequested;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCollapse();
    engine::Task DelayCurrencySave(float delayTime);

    engine::ListenerId expiredListener = 0;
};
