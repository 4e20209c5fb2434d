/*
 * Holds one process-wide games-services client and runs the sign-in through it. Initialize
 * activates the client and then signs in; the result reaches SignInCallback, straight away when
 * there is no client, and goes from there to the OnSignInAttempt listeners. SetClient also points
 * the save service at the client's saved games, so it has to come before Initialize for the first
 * attempt to reach a client.
 */
#include "game/services/SocialIntegration.h"

#include "engine/core/Log.h"
#include "game/services/DataSaveLoad.h"

namespace Velmora {

void SocialIntegration::SetClient(platform::IGamesServicesClient* value) {
    client = value;
    // The signed-in player's records are the client's cloud saved games.
    DataSaveLoad::SetSavedGamesClient(client ? &client->SavedGames() : nullptr);
}

void SocialIntegration::Initialize() {
    engine::Log::Info("(Velmora/SocialIntegration): Initialising Social");
    if (client) client->Activate(true);
    initialized = true;
    SignIn();
}

void SocialIntegration::SignIn() {
    // A player already signed in gets no new attempt, so OnSignInAttempt is not invoked.
    if (IsSignedIn()) return;
    engine::Log::Info("(Velmora/SocialIntegration): Called Sign in");
    if (!client) {
        // Nothing to ask: the attempt fails at once, and the game plays with local saves.
        SignInCallback(false);
        return;
    }
    client->Authenticate(&SocialIntegration::SignInCallback);
}

void SocialIntegration::SignInCallback(bool success) {
    engine::Log::Info("(Velmora/SocialIntegration): Sign in callback");
    if (success)
        engine::Log::Info("(Velmora/SocialIntegration): Signed in as: " + UserName());
    else
        engine::Log::Info("(Velmora/SocialIntegration): Sign-in failed");
    OnSignInAttempt.Invoke(success);
}

void SocialIntegration::SignOut() {
    engine::Log::Info("Signed out");
    if (client) client->SignOut();
}

void SocialIntegration::Reset() {
    // Goes through SetClient so that the save service loses its pointer to the client's saved
    // games too.
    SetClient(nullptr);
    initialized = false;
    signedInWithoutClient = false;
}

}  // namespace Velmora
