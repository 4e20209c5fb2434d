#pragma once
#include "engine/core/Events.h"

namespace engine {
class GameObject;
}

// A designer event raised with one scene object (the part that spawned, the part that landed).
using EventWithObject = engine::DesignerEvent<engine::GameObject*>;
