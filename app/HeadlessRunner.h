#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

// Plays whole games with no window (the bot's, or a recorded one's) and prints one JSON line per game:
// {"game":1,"seed":N,"score":S,"maxHeight":H,"parts":P,"misses":M,"gameSeconds":T,"frames":F}
// Returns the process exit code.
int RunHeadless(const CommandLine& command, std::ostream& out);
