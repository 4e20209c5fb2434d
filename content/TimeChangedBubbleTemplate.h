#pragma once
#include "engine/core/Template.h"

// The bubble the timer spawns on every gain or loss of time: a clock icon and the change in world-space
// text, green for gains and red for losses, rising and swaying a little over the part.
engine::Template MakeTimeChangedBubbleTemplate();
