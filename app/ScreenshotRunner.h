#pragma once
#include "app/CommandLine.h"

// Runs the start scene on the stepped clock with no display (the bot plays with --autoplay, a --script
// gives its input), then draws the last frame offscreen and writes it to --screenshot as a PNG. With
// --every N it also writes every Nth frame; a %d in the name becomes the frame number. The run lasts
// --frames frames, else as long as the script and one second more, else 120 frames. Returns the exit
// code: 0, 1 when a picture could not be made, 2 for an unknown scene or a script that cannot be read.
int RunScreenshot(const CommandLine& command);
