#pragma once
#include <ostream>

#include "app/CommandLine.h"

// When a run learns the date.
enum class LaunchTime {
    // A person's window: the launch query runs on a worker thread while the window opens; the time server
    // is --time-server's or the settings' "time server". A scene that needs the date waits a short while for
    // the answer, then takes the device clock's.
    AskedBeside,
    // Headless, offscreen and recorded runs: the date is decided before the first frame and the run's clock
    // stays on it, so every later query answers at once and what the run does never depends on when (or
    // whether) a server answers. Only a server named with --time-server is asked; otherwise the device
    // clock decides, with no name lookup at all.
    DecidedFirst,
};

// Sets the clock of --now (which keeps every server unasked), or points network time at a time server, and
// starts the launch query (see LaunchTime).
void ConfigureNetworkTime(const CommandLine& command, LaunchTime launch);

// --network-time: asks once and prints
//   {"utc":"2026-12-23T18:04:05.123Z","source":"network"|"device","server":"host:port","ms":N}
int RunNetworkTimeCheck(const CommandLine& command, std::ostream& out);
