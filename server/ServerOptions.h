#pragma once
#include <optional>
#include <string>
#include <vector>

#include "server/ServerConfig.h"

namespace server {

// The command line of crumbtower-server.
struct ServerOptions {
    ServerConfig config;
    // "sqlite:PATH" or a postgresql:// URI; empty: the SQLite file in the data folder.
    std::string database;
    std::string dataDir;
    bool help = false;
    bool quietRequests = false;

    // nullopt with the reason in `why` when the line is unusable.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& why);
    static const char* Usage();
    // The SQLite path to use, or empty for PostgreSQL.
    std::string SqlitePath() const;
    bool UsesPostgres() const;
};

}  // namespace server
