#pragma once
#include "app/CommandLine.h"

// Runs --frames frames of the start scene on the stepped clock with no display (the bot plays with
// --autoplay), then draws the last one offscreen and writes it to --screenshot as a PNG. Returns the
// exit code: 0, 1 when the picture could not be made, 2 for an unknown scene.
int RunScreenshot(const CommandLine& command);
