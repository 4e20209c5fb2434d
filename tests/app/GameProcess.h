#pragma once
// Runs the real executable, as scripts and CI do, and reads its result lines.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app_test {

struct ProcessRun {
    int exitCode = -1;
    std::vector<nlohmann::ordered_json> lines;
    std::string errors;  // what it wrote to stderr
};

// A fixed day for runs that do not set their own clock: no test depends on today's date or asks a real
// time server.
constexpr const char* kFixedNow = "2026-06-15T12:00:00Z";

inline ProcessRun Crumbtower(const std::string& args) {
    ProcessRun run;
    const std::string clock =
        args.find("--now") == std::string::npos && args.find("--time-server") == std::string::npos
            ? std::string(" --now ") + kFixedNow
            : "";
    std::string errorFile = (std::filesystem::temp_directory_path() / "crumbtower-stderr-XXXXXX").string();
    const int errorFd = mkstemp(errorFile.data());
    if (errorFd < 0) return run;
    close(errorFd);
    const std::string command = std::string(CRUMBTOWER_EXE) + " " + args + clock + " 2>" + errorFile;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    if (pipe) {
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        run.exitCode = WEXITSTATUS(pclose(pipe));
    }
    if (FILE* errors = fopen(errorFile.c_str(), "r")) {
        while (size_t n = fread(buffer, 1, sizeof buffer, errors)) run.errors.append(buffer, n);
        fclose(errors);
    }
    std::filesystem::remove(errorFile);
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        if (!line.empty()) run.lines.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return run;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbtower-e2e-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

}  // namespace app_test
