#include "platform/desktop/XdgOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {

std::optional<pid_t> XdgOpen::Start(const std::string& url, std::string& failure) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up on the PATH and reports a failed exec as its result.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error == 0) return pid;
    failure = error == ENOENT ? "xdg-open was not found on the PATH" : "xdg-open could not be started (" +
                                                                            std::string(std::strerror(error)) + ")";
    return std::nullopt;
}

bool XdgOpen::Open(const std::string& url) {
    std::string failure;
    const std::optional<pid_t> pid = Start(url, failure);
    if (!pid) {
        engine::Log::Warning("XdgOpen: " + failure + "; cannot open " + url);
        return false;
    }
    // Waited for, so the finished child leaves no zombie behind; the browser itself outlives xdg-open.
    std::thread([child = *pid] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace platform
