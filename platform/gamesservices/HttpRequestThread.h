#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An answer from the games server: its status and body; status 0 when none came (unreachable, timed out).
struct HttpAnswer {
    int status = 0;
    std::string body;
};

// Where a games server is: http(s)://host[:port][/prefix]. Parse refuses anything else with the reason.
struct ServiceUrl {
    std::string origin;  // scheme://host:port, what the HTTP client connects to
    std::string prefix;  // path before /v1, without a trailing slash
    static std::optional<ServiceUrl> Parse(const std::string& text, std::string& why);
};

// Saved-game names and leaderboard ids a games server holds: 1 to 100 of [A-Za-z0-9._-], not starting
// with a dot, so a name is one path segment that needs no escaping.
bool IsResourceName(std::string_view name);

// Sends requests one at a time, in the order asked, on a thread of its own, and hands each answer to the main
// thread through the ReportQueue in a later frame, never inside the call. With `lockstep` the frame that
// hands an answer over first waits for it (up to the time-out): runs on a stepped clock then see every answer
// in the frame after its request whatever the network's speed, so headless games stay reproducible.
class HttpRequestThread {
public:
    using AnswerCallback = std::function<void(const HttpAnswer&)>;

    HttpRequestThread(ServiceUrl url, std::chrono::seconds timeout, bool lockstep);
    // Waits for the request under way (at most the time-out); answers not yet handed over are dropped.
    ~HttpRequestThread();
    HttpRequestThread(const HttpRequestThread&) = delete;
    HttpRequestThread& operator=(const HttpRequestThread&) = delete;

    // `path` starts with /v1; `token` empty for the calls that need none. Needs a running engine.
    void Send(std::string method, std::string path, std::string body, std::string token, AnswerCallback onAnswer);

private:
    struct Shared;
    struct Call;
    static void Deliver(std::weak_ptr<Shared> shared, std::shared_ptr<Call> call);
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
