#pragma once

namespace Velmora {

// Whether the player is signed in to the games service: the save service asks on every call. Signing in is
// not built yet, so the answer is false unless a test signs a player in.
class SocialIntegration {
public:
    static bool IsSignedIn() { return signedIn; }
    static void SetSignedIn(bool value) { signedIn = value; }

private:
    static inline bool signedIn = false;
};

}  // namespace Velmora
