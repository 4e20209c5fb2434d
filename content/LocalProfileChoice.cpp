/*
 * Picks the name the local games-services client signs in with and connects the profile settings
 * to that client. A stored name is used only after validation, with the desktop user's name behind
 * it. The hooks look the client up on each call and keep no pointer to it.
 */
#include "content/LocalProfileChoice.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/StoredPreference.h"
#include "game/menus/ProfileSettings.h"
#include "game/services/SocialIntegration.h"
#include "platform/gamesservices/LocalGamesServicesClient.h"
#include "platform/gamesservices/LocalProfile.h"

using platform::LocalGamesServicesClient;
using platform::LocalProfile;

namespace LocalProfileChoice {
namespace {
// Null when the game's client is of another kind, so callers test the result before using it.
LocalGamesServicesClient* LocalClient() {
    return dynamic_cast<LocalGamesServicesClient*>(Velmora::SocialIntegration::Client());
}
}  // namespace

std::string RememberedName() {
    const std::optional<std::string> stored =
        engine::StoredString(ProfileSettings::kProfileNameKey, "Settings");
    if (stored) {
        std::string why;
        // Returns what Validate hands back, not the stored text.
        if (std::optional<std::string> valid = LocalProfile::Validate(*stored, why)) return *valid;
        // Not logged itself: it may hold anything, control characters included.
        engine::Log::Warning("Settings: the stored profile name cannot be used (" + why +
                             "); the desktop user's name is used");
    }
    return LocalProfile::DesktopUserName();
}

void ApplyRemembered(LocalGamesServicesClient& client) {
    // A flag that was never stored counts as 0, so a first run signs in.
    if (engine::StoredInt(ProfileSettings::kSignedOutKey, "Settings").value_or(0) != 0) {
        client.ClearProfile();
        return;
    }
    std::string why;
    client.SetProfile(RememberedName(), why);
}

void WireHooks(ProfileSettings& settings) {
    settings.profileName = [] {
        LocalGamesServicesClient* client = LocalClient();
        if (!client) return Velmora::SocialIntegration::UserName();
        // While signed out this shows the name that beforeSignIn would set.
        return client->profile() ? *client->profile() : RememberedName();
    };
    // With another client the three hooks below stay unset.
    if (!LocalClient()) return;
    settings.checkName = [](const std::string& name, std::string& why) {
        return LocalProfile::Validate(name, why).has_value();
    };
    settings.useName = [](const std::string& name) {
        std::string why;
        if (LocalGamesServicesClient* client = LocalClient()) client->SetProfile(name, why);
    };
    settings.beforeSignIn = [] {
        LocalGamesServicesClient* client = LocalClient();
        std::string why;
        // A profile already set is kept.
        if (client && !client->profile()) client->SetProfile(RememberedName(), why);
    };
}

}  // namespace LocalProfileChoice
