#pragma once
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace menus_test {

// Registers the game's three scene names with empty stand-ins, each holding one object named after it,
// so a test sees which scene loaded. The registry is global: tests that need the real scenes register
// them again.
inline void RegisterStubScenes() {
    for (const char* name : {"TitleScene", "StackingGame", "HalloweenStackingGame"})
        engine::SceneManager::Register(
            name, [name](engine::Scene& s) { s.CreateObject(std::string(name) + "Stub"); });
}

}  // namespace menus_test
