/*
 * Takes the loading screen from sign-in to onLoad. OnEnable listens for the attempt, Start
 * triggers it or handles one already finished, and the handler starts a coroutine that waits for
 * saved data. A failed sign-in follows the same path, with only the flag given to onLoginAttempt
 * differing.
 */
#include "game/services/AccountLoader.h"

#include "engine/core/Log.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/SocialIntegration.h"

using Velmora::SocialIntegration;

void AccountLoader::OnEnable() {
    engine::Log::Info("Attempting sign in");
    attemptListener = SocialIntegration::OnSignInAttempt.Add(
        [this](bool success) { SocialIntegration_OnSignInAttempt(success); }, this);
}

void AccountLoader::OnDisable() {
    SocialIntegration::OnSignInAttempt.Remove(attemptListener);
}

void AccountLoader::Start() {
    // Shown again later in the same run: the attempt is long over, so it is handled now.
    if (SocialIntegration::Initialized())
        SocialIntegration_OnSignInAttempt(SocialIntegration::IsSignedIn());
    else
        SocialIntegration::Initialize();
}

void AccountLoader::SocialIntegration_OnSignInAttempt(bool success) {
    if (statusText) statusText->text = loadingAccountString;
    onLoginAttempt.Invoke(success);
    StartCoroutine(WaitTillLoaded());
}

engine::Task AccountLoader::WaitTillLoaded() {
    // Waits a frame before the first check, so onLoad comes after the handler has returned even
    // when nothing is loading.
    co_await engine::WaitForEndOfFrame{};
    while (Velmora::DataSaveLoad::IsLoading()) co_await engine::WaitForEndOfFrame{};
    onLoad.Invoke();
}
