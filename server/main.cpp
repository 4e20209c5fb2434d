#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "server/Credentials.h"
#include "server/GamesServer.h"
#include "server/PostgresStore.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/SqliteStore.h"
#include "server/StoreError.h"

namespace {
std::unique_ptr<server::Store> OpenStore(const server::ServerOptions& options) {
    if (options.UsesPostgres()) {
        // The URI may carry a password: it is never logged.
        auto store = std::make_unique<server::PostgresStore>(options.database, options.config.threads);
        server::ServerLog::Info("database_open", {{"kind", "postgresql"}, {"schema", store->SchemaVersion()}});
        return store;
    }
    const std::filesystem::path path = options.SqlitePath();
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    // The file holds password hashes and session digests: readable by the server's user only.
    const mode_t previous = umask(077);
    auto store = std::make_unique<server::SqliteStore>(path.string());
    umask(previous);
    server::ServerLog::Info("database_open",
                            {{"kind", "sqlite"}, {"path", path.string()}, {"schema", store->SchemaVersion()}});
    return store;
}
}  // namespace

int main(int argc, char** argv) {
    std::string why;
    const std::optional<server::ServerOptions> options =
        server::ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), why);
    if (!options) {
        std::fprintf(stderr, "crumbtower-server: %s\n%s", why.c_str(), server::ServerOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(server::ServerOptions::Usage(), stdout);
        return 0;
    }
    if (options->quietRequests) server::ServerLog::SetRequestLines(false);

    // SIGTERM and SIGINT are taken by a thread of their own, so the stop runs outside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    if (!server::Credentials::Initialise()) {
        server::ServerLog::Error("start_failed", {{"why", "libsodium cannot initialise"}});
        return 1;
    }
    std::unique_ptr<server::Store> store;
    try {
        store = OpenStore(*options);
    } catch (const server::StoreError& e) {
        server::ServerLog::Error("start_failed", {{"why", e.what()}});
        return 1;
    }
    server::GamesServer games(*store, options->config);
    if (!games.Bind()) return 1;

    std::thread waiter([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server::ServerLog::Info("stopping", {{"signal", received == SIGTERM ? "SIGTERM" : "SIGINT"}});
        games.Stop();
    });
    games.Run();
    // Run() returns after the signal, or by itself when the listening socket fails: wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    server::ServerLog::Info("stopped");
    return 0;
}
