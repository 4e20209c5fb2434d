#pragma once
#include <string>

namespace platform {
class LocalGamesServicesClient;
}
class ProfileSettings;

// The local games-services client's side of the profile settings: which name a person's run signs in
// with, remembered in the preference store, and the settings' hooks for it.
namespace LocalProfileChoice {

// The name chosen in the settings when it is still usable (an unusable one is said in the log, never
// shown), else the desktop user's.
std::string RememberedName();
// For a person's run: signs in as the remembered name, or stays signed out when the player signed out.
void ApplyRemembered(platform::LocalGamesServicesClient& client);
// The hooks of the settings' profile part for whatever client the game has; with a client that is not the
// local one, the name is only shown.
void WireHooks(ProfileSettings& settings);

}  // namespace LocalProfileChoice
