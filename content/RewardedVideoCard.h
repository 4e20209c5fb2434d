#pragma once
#include <functional>

namespace engine {
class Scene;
}

// The game's own rewarded "video": a full-screen house advert for Crumbtower, drawn from its own pictures,
// with a countdown and a close button, above everything else in the scene. `done` hears once whether it was
// watched to the end.
void ShowRewardedVideoCard(engine::Scene& s, float seconds, std::function<void(bool watchedToEnd)> done);
