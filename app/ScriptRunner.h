#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>

#include "app/CommandLine.h"
#include "app/InputScript.h"

// The --script file of the command line; nullopt when there is none or it cannot be read (said on stderr).
std::optional<InputScript> LoadCommandScript(const CommandLine& command);

// How many frames a run lasts: --frames, else the script's length and one second to show its last action,
// else `fallback`.
uint64_t ScriptRunFrames(const CommandLine& command, const std::optional<InputScript>& script,
                         uint64_t fallback);

// Plays a --script headless from the start scene on the stepped clock, flushes the saves and prints one
// JSON line: {"frames":F,"scene":"NAME","scores":[...]} with the score of every game that ended on the way.
// Returns the process exit code: 0, or 2 for a script that cannot be read or an unknown scene.
int RunScriptHeadless(const CommandLine& command, std::ostream& out);
