#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

// --headless --claim-daily: opens the title as a launch would and claims the day's login reward when the
// panel offers one, then prints one JSON line:
//   {"daily":"offered","day":2,"claimed":true,"currentLoginStreak":2,"paid":[{"reward":"SlowTimeToken",
//    "amount":1}],"balances":{"Coins":20,...}}
// "daily" is "offered", "notToday" (already booked today) or "none" (no panel in this content). The
// balances are read once the claim is saved. Returns the process exit code.
int RunDailyClaim(const CommandLine& command, std::ostream& out);
