#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// Loads the scene a designer event names.
class ChangeScene : public engine::Behaviour {
public:
    void SceneChange(const std::string& name);
};
