#pragma once
// The real crumbtower-server executable as a child process on a free loopback port.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace server_test {

class ServerProcess {
public:
    // Each process logs to a file of its own in `folder`.
    ServerProcess(const std::string& folder, const std::string& database)
        : logPath_(folder + "/server-" + std::to_string(++started_) + ".log") {
        pid_ = fork();
        if (pid_ == 0) {
            const int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(log, 2);
            execl(CRUMBTOWER_SERVER_EXE, CRUMBTOWER_SERVER_EXE, "--listen", "127.0.0.1:0", "--db",
                  database.c_str(), "--data-dir", folder.c_str(), "--rate-limit", "100000", "--no-request-log",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    // The port from the "listening" line, once it is written; 0 when the process died first.
    int WaitForPort() {
        const std::regex listening(R"("event":"listening".*"port":(\d+))");
        for (int tries = 0; tries < 3000; ++tries) {
            std::ifstream in(logPath_);
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (std::regex_search(line, match, listening)) return std::stoi(match[1]);
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }
    void Signal(int signal) { kill(pid_, signal); }
    // The exit status, or -1 when it was killed by a signal.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const {
        std::ifstream in(logPath_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    static inline int started_ = 0;
    std::string logPath_;
    pid_t pid_ = -1;
};

}  // namespace server_test
