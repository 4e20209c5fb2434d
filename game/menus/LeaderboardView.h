#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "platform/gamesservices/IGamesServicesClient.h"

// The leaderboard screen: the best scores with their players' names, and the player's own rank and best.
class LeaderboardView : public engine::Behaviour {
public:
    std::string leaderboardId;
    std::vector<engine::Ref<engine::TextLabel>> rows;  // one per place shown, best first
    engine::Ref<engine::TextLabel> ownLine;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Show(bool loaded, const platform::LeaderboardScores& scores);

private:
    void Load();
    engine::ListenerId attemptListener = 0;
};
