/*
 * Checks that one Invoke passes the same object pointer to a listener added by Wire and to one
 * added by AddListener, hence two entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "game/foundation/EventWithObject.h"

TEST(EventWithObject, HandsTheSceneObjectToWiredAndRunTimeListeners) {
    engine::Engine engine;
    engine::GameObject* part = engine.activeScene().CreateObject("bread");
    EventWithObject onSpawn;
    std::vector<engine::GameObject*> heard;
    onSpawn.Wire([&](engine::GameObject* o) { heard.push_back(o); });
    onSpawn.AddListener([&](engine::GameObject* o) { heard.push_back(o); });
    onSpawn.Invoke(part);
    EXPECT_EQ(heard, (std::vector<engine::GameObject*>{part, part}));
}
