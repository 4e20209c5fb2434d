/*
 * Runs a scripted sequence of key presses through the engine's frames and counts how often the
 * component's event is raised.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "game/menus/KeyDownEvent.h"

TEST(KeyDownEvent, RaisesOnceForEachPressOfItsKey) {
    engine::ScriptedInput input;
    engine::Engine engine;
    engine.SetInputSource(&input);
    int raised = 0;
    auto* keys = engine.activeScene().CreateObject("Keys")->AddComponent<KeyDownEvent>();
    keys->onKeyDown.Wire([&] { ++raised; });
    input.AddKeyDown(2, engine::Key::Escape);
    input.AddKeyDown(4, engine::Key::Space);
    input.AddKeyDown(5, engine::Key::Escape);
    // Six frames cover the presses at 2, 4 and 5; the two Escape presses count and Space does not.
    for (int i = 0; i < 6; ++i) engine.Frame();
    EXPECT_EQ(raised, 2);
    engine.SetInputSource(nullptr);
}
