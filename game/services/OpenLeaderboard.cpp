/*
 * Fetches the client at each call; without one, nothing happens.
 */
#include "game/services/OpenLeaderboard.h"

#include "game/services/SocialIntegration.h"

void OpenLeaderboard::Open() {
    if (platform::IGamesServicesClient* client = Velmora::SocialIntegration::Client())
        client->ShowLeaderboardUI();
}
