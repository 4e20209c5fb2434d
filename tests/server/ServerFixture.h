/*
 * Runs a games server inside the test process and gives tests an HTTP client for it. For each
 * parameterised test, SetUp opens a new store, StartServer binds a server over it and runs it on
 * its own thread, and the client connects to the port the server reports. Calls then travel over
 * real HTTP and come back as an Answer. The store outlives the server, so a restart keeps the
 * data, and teardown goes in reverse: client, server, thread, store, folder.
 */
#pragma once
// A games server on a free loopback port in this process, over a fresh SQLite file or a fresh PostgreSQL
// database, with a clock the test moves; and a small HTTP client to talk to it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "PostgresCluster.h"
#include "engine/storage/Json.h"
#include "server/Credentials.h"
#include "server/GamesServer.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace server_test {

enum class Backend { Sqlite, Postgres };

// GoogleTest appends this to the test name, so it must be unique per backend and hold only
// letters, digits or underscores.
inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

struct Answer {
    int status = 0;  // 0: no answer at all
    engine::Json body;
    std::string raw;
};

class ApiClient {
public:
    explicit ApiClient(int port) : http_("127.0.0.1", port) {
        http_.set_read_timeout(30, 0);
        http_.set_keep_alive(true);
    }
    Answer Call(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        Answer answer;
        // The body is dropped for GET, and a method other than GET, POST or PUT goes out as
        // DELETE.
        httplib::Result result = method == "GET"    ? http_.Get(path.c_str(), headers)
                                 : method == "POST" ? http_.Post(path.c_str(), headers, body, "application/json")
                                 : method == "PUT"  ? http_.Put(path.c_str(), headers, body, "application/json")
                                                    : http_.Delete(path.c_str(), headers, body, "application/json");
        // Without a response the status stays 0, so a test can compare statuses without a separate
        // check for a failed connection.
        if (!result) return answer;
        answer.status = result->status;
        answer.raw = result->body;
        // A body that is not JSON leaves a default Json here; the text is still in `raw`.
        answer.body = engine::ParseJson(result->body).value_or(engine::Json());
        return answer;
    }
    Answer Send(const std::string& method, const std::string& path, const engine::Json& body,
                const std::string& token = "") {
        return Call(method, path, body.dump(), token);
    }

    Answer CreatePlayer(const std::string& name, const std::string& password = "correct horse") {
        return Send("POST", "/v1/players", engine::Json{{"name", name}, {"password", password}});
    }
    // A new player's token; empty when either step failed.
    std::string SignUp(const std::string& name, const std::string& password = "correct horse") {
        CreatePlayer(name, password);
        const Answer session = Send("POST", "/v1/sessions", engine::Json{{"name", name}, {"password", password}});
        return session.status == 201 ? session.body.value("token", "") : "";
    }
    // `base` is the version this write builds on: 0 for a first save, then the version returned by
    // the previous write.
    Answer WriteSave(const std::string& token, const std::string& name, const std::string& data, int64_t base) {
        return Send("PUT", "/v1/saves/" + name, engine::Json{{"data", data}, {"baseVersion", base}}, token);
    }

private:
    httplib::Client http_;
};

class ServerTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server::Credentials::Initialise());
        if (GetParam() == Backend::Postgres) {
            std::string why;
            PostgresCluster* cluster = PostgresCluster::Shared(why);
            // Skipping returns from SetUp before a server exists; TearDown still runs, and
            // StopServer copes with the null `games_`.
            if (!cluster) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
            store_ = std::make_unique<server::PostgresStore>(cluster->NewDatabase(), 4);
        } else {
            std::string pattern = (std::filesystem::temp_directory_path() / "crumbtower-server-XXXXXX").string();
            // mkdtemp overwrites the X's in place, and `folder_` is set only on success, so
            // TearDown deletes only a folder made here.
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            folder_ = pattern;
            store_ = std::make_unique<server::SqliteStore>(folder_ + "/games.db");
        }
        StartServer();
    }
    void TearDown() override {
        StopServer();
        // The server holds a reference to the store, so it stops first; the store then closes its
        // database before the folder is removed.
        store_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // Tests that need other limits change `config` and call RestartServer.
    void StartServer() {
        // Working on a copy leaves `config` as the test set it; host, port and clock are replaced
        // at each start.
        server::ServerConfig settings = config;
        settings.host = "127.0.0.1";
        settings.port = 0;
        settings.clock = [this] { return nowMs.load(); };
        games_ = std::make_unique<server::GamesServer>(*store_, settings);
        ASSERT_TRUE(games_->Bind());
        runner_ = std::thread([this] { games_->Run(); });
        api = std::make_unique<ApiClient>(games_->Port());
    }
    void StopServer() {
        if (!games_) return;
        api.reset();
        // Stop makes Run return; the thread uses `games_` through `this`, so it is joined before
        // the server is destroyed.
        games_->Stop();
        runner_.join();
        games_.reset();
    }
    // Replaces `api` and may change the port, so a test must not keep either across this call.
    void RestartServer() {
        StopServer();
        StartServer();
    }
    int Port() const { return games_->Port(); }
    server::Store& Store() { return *store_; }

    // Limits high enough that ordinary tests do not run into them.
    server::ServerConfig config = [] {
        server::ServerConfig c;
        c.requestsPerSecond = 1000;
        c.requestBurst = 1000;
        c.signInsPerSecond = 1000;
        c.signInBurst = 1000;
        c.threads = 4;
        return c;
    }();
    // Atomic because server threads may read the clock while the test moves it.
    std::atomic<int64_t> nowMs{1'800'000'000'000};
    std::unique_ptr<ApiClient> api;

private:
    std::string folder_;
    std::unique_ptr<server::Store> store_;
    std::unique_ptr<server::GamesServer> games_;
    std::thread runner_;
};

}  // namespace server_test
