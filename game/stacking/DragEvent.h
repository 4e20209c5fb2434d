#pragma once
#include "engine/core/Events.h"
#include "engine/core/Math.h"

// A designer event carrying a movement in screen pixels.
using DragEvent = engine::DesignerEvent<engine::Vector2>;
