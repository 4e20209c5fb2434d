#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/TextLabel.h"

using LoginEvent = engine::DesignerEvent<bool>;

// The loading screen's behaviour at start-up: signs the player in (once per process), then waits until every
// read of saved data has come back before it lets the game go on.
class AccountLoader : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> statusText;
    std::string loadingAccountString = "Loading...";
    LoginEvent onLoginAttempt;
    engine::DesignerEvent<> onLoad;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void SocialIntegration_OnSignInAttempt(bool success);
    engine::Task WaitTillLoaded();
    engine::ListenerId attemptListener = 0;
};
