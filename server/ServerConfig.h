#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace server {

// How one server process runs. Every limit has a default fit for a public server; tests and the load run
// change them through the command line.
struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0 picks a free port
    int threads = 16;
    int64_t tokenLifetimeSeconds = 30 * 24 * 3600;
    // Per session token, for everything a signed-in client does.
    double requestsPerSecond = 20;
    double requestBurst = 60;
    // Per peer address, for creating players and signing in (each costs an Argon2id hash).
    double signInsPerSecond = 2;
    double signInBurst = 20;
    // A client that sends nothing for this long is disconnected.
    int readTimeoutSeconds = 10;
    // Milliseconds since the Unix epoch; the system clock unless a test sets its own.
    std::function<int64_t()> clock;

    static constexpr size_t kMaxSaveBytes = 1024 * 1024;
    // A saved game's JSON string may escape to more bytes than it holds.
    static constexpr size_t kMaxSaveBodyBytes = 8 * kMaxSaveBytes;
    static constexpr size_t kMaxSmallBodyBytes = 16 * 1024;
};

}  // namespace server
