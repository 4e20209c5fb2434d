#pragma once
#include <ostream>

#include "app/CommandLine.h"

// Points network time at the time server of --time-server or the settings' "time server", or sets the
// clock of --now (which keeps every server unasked), and starts the launch query, so that it runs while
// the title is loading.
void ConfigureNetworkTime(const CommandLine& command);

// --network-time: asks once and prints
//   {"utc":"2026-12-23T18:04:05.123Z","source":"network"|"device","server":"host:port","ms":N}
int RunNetworkTimeCheck(const CommandLine& command, std::ostream& out);
