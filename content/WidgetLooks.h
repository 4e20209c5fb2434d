#pragma once
#include "engine/ui/WidgetLooks.h"

// The game's switches, sliders and bare buttons: which pictures of content/art/pictures.json they are
// drawn with, and where those pictures' corners end (in their SVG viewBox units).
engine::WidgetLooks GameWidgetLooks();
