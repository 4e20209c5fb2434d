#pragma once
#include "app/CommandLine.h"

// Plays in the window on the real clock (the bot plays along with --autoplay, a --script's input joins the player's), from the start scene until
// the window is closed; the wallet's pending save is flushed before the process ends. Returns the exit code.
int RunWindowed(const CommandLine& command);
