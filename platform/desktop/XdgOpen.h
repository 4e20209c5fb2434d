#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

namespace platform {

// Hands a web address to the desktop's xdg-open, which starts the player's browser. The program is started
// with an argument vector, never through a shell, so no character of the address can become a command.
class XdgOpen {
public:
    // The started child, or nullopt with `failure` saying why (xdg-open missing from the PATH among them).
    static std::optional<pid_t> Start(const std::string& url, std::string& failure);
    // Start, with one log line when it fails; the child is waited for off the main thread.
    static bool Open(const std::string& url);
};

}  // namespace platform
