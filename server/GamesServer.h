#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "server/ApiReply.h"
#include "server/RateLimiter.h"
#include "server/ServerConfig.h"
#include "server/Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// The HTTP API under /v1 (see server/API.md) over one Store. Bind() then Run() on one thread; Stop() from
// any thread makes Run() return once the requests in flight have been answered.
class GamesServer {
public:
    GamesServer(Store& store, ServerConfig config);
    ~GamesServer();
    GamesServer(const GamesServer&) = delete;
    GamesServer& operator=(const GamesServer&) = delete;

    // False (logged) when the address cannot be bound.
    bool Bind();
    int Port() const { return port_; }
    void Run();
    void Stop();

private:
    struct Caller {
        int64_t playerId = 0;
        std::string name;
        std::string tokenDigest;
        int64_t expiresAtMs = 0;
    };
    void Routes();
    int64_t Now() const;
    std::optional<Caller> Authenticate(const httplib::Request& req, httplib::Response& res);
    bool AllowSignIn(const httplib::Request& req, httplib::Response& res);
    // The body of a sign-up or sign-in: exactly a name and a password, or an error already replied.
    struct NameAndPassword {
        std::string name, password;
    };
    std::optional<NameAndPassword> ReadNameAndPassword(const httplib::Request& req, httplib::Response& res);

    void CreatePlayer(const httplib::Request& req, httplib::Response& res);
    void CreateSession(const httplib::Request& req, httplib::Response& res);
    void ReadSession(const httplib::Request& req, httplib::Response& res);
    void DeleteSession(const httplib::Request& req, httplib::Response& res);
    void ReadSave(const httplib::Request& req, httplib::Response& res);
    void WriteSave(const httplib::Request& req, httplib::Response& res);
    void DeleteSave(const httplib::Request& req, httplib::Response& res);
    void SubmitScore(const httplib::Request& req, httplib::Response& res);
    void ReadBoard(const httplib::Request& req, httplib::Response& res);

    Store& store_;
    ServerConfig config_;
    std::unique_ptr<httplib::Server> http_;
    RateLimiter requests_;
    RateLimiter signIns_;
    int port_ = 0;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
};

}  // namespace server
