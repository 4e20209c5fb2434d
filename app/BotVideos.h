#pragma once
#include <vector>

#include "engine/core/Events.h"

namespace engine {
class Engine;
}

// The headless bot's use of the end panel's rewarded videos, and the count of videos watched to their reward
// in one game (the "adsWatched" of the result line).
class BotVideos {
public:
    // Listens to every rewarded button of the scene now loaded, shown or not.
    BotVideos();
    int watched() const { return watched_; }

    // On the end panel: waits for the continue video to be offered, watches it and runs frames until the
    // game goes on. False when no video came, it failed, or the game was not continued.
    static bool WatchToContinue(engine::Engine& engine);

private:
    std::vector<engine::ScopedListener> listeners_;
    int watched_ = 0;
};
