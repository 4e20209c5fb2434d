#pragma once
#include <ostream>

#include "app/CommandLine.h"

// --deliver-notifications: shows the data folder's reminders that have come due (by the device clock, or
// --now) and prints {"due":N}. Exit status 1 when the data folder cannot be claimed (the game may be
// running in it; its reminders then wait for the next run).
int RunNotificationDelivery(const CommandLine& command, std::ostream& out);
