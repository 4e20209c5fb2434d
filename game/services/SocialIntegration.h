#pragma once
#include <string>

#include "engine/core/Events.h"
#include "platform/gamesservices/IGamesServicesClient.h"

namespace Velmora {

using SignInAttemptEvent = engine::CallbackList<bool>;

// The player's sign-in to the games service. The save service asks IsSignedIn on every call, the wallet
// reloads after every attempt and the leaderboard needs a signed-in player.
class SocialIntegration {
public:
    static inline SignInAttemptEvent OnSignInAttempt;

    // The client the game speaks to; the app owns it. With none the player is never signed in (unless a
    // test says so with SetSignedIn).
    static void SetClient(platform::IGamesServicesClient* client);
    static platform::IGamesServicesClient* Client() { return client; }

    static bool Initialized() { return initialized; }
    static void Initialize();
    static void SignIn();
    static void SignInCallback(bool success);
    static void SignOut();
    static bool IsSignedIn() { return client ? client->IsAuthenticated() : signedInWithoutClient; }
    static std::string UserName() { return client ? client->UserName() : std::string(); }

    // For tests of the save service that have no client.
    static void SetSignedIn(bool value) { signedInWithoutClient = value; }
    // Back to the start-up state (no client, not initialised), as the app leaves it when it shuts down.
    static void Reset();

private:
    static inline platform::IGamesServicesClient* client = nullptr;
    static inline bool initialized = false;
    static inline bool signedInWithoutClient = false;
};

}  // namespace Velmora
