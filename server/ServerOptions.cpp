/*
 * Turns the argument list into a ServerOptions in one pass, or into a reason for refusing it.
 * Parse walks the arguments left to right, hands number and address texts to ParseNumber and
 * ParseListen, and fills in the data folder last, when no option named one. The database text is
 * kept as typed; UsesPostgres and SqlitePath read its prefix later to choose the backend and the
 * file. A repeated option overwrites its earlier value, and the first mistake ends the pass.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>

namespace server {
namespace {
// The whole text has to be one number: from_chars skips no leading space and takes no plus sign,
// and its end pointer must reach the end of the text, so "16x" and "" fail. `out` is written only
// on success, so a refused value leaves the old one standing.
template <class Number>
bool ParseNumber(const std::string& text, Number min, Number max, Number& out) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

// Splits at the last colon, so an IPv6 host keeps its own: "[::1]:8080" gives host "::1" and port
// 8080. ":8080", "[]:80" and "host:" are refused, and config stays unchanged until both halves
// have passed.
bool ParseListen(const std::string& text, ServerConfig& config) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) return false;
    int port = 0;
    if (!ParseNumber(text.substr(colon + 1), 0, 65535, port)) return false;
    config.host = host;
    config.port = port;
    return true;
}

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the directory the server was started in.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/crumbtower-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/crumbtower-server";
    return "crumbtower-server-data";
}
}  // namespace

// The burst factors are repeated here as plain text, so a change to the 3 or the 10 in Parse has
// to be made here too.
const char* ServerOptions::Usage() {
    return "usage: crumbtower-server [options]\n"
           "  --listen HOST:PORT      address to serve on (default 127.0.0.1:8080; port 0 picks a free one)\n"
           "  --db sqlite:PATH        SQLite file (default: crumbtower.db in the data folder)\n"
           "  --db postgresql://...   PostgreSQL connection URI\n"
           "  --data-dir DIR          data folder (default $XDG_DATA_HOME/crumbtower-server)\n"
           "  --threads N             request threads (default 16)\n"
           "  --token-lifetime SECS   how long a sign-in lasts (default 30 days)\n"
           "  --rate-limit N          requests per second per session (default 20, bursts of 3N)\n"
           "  --sign-in-rate N        sign-ins and new players per second per address (default 2, bursts of 10N)\n"
           "  --read-timeout SECS     drop a client silent this long (default 10)\n"
           "  --no-request-log        leave out the line per request\n"
           "  --help                  this text\n";
}

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& why) {
    ServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Text starting with dashes is taken as well: in "--data-dir --help"
        // the folder is "--help".
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                why = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        if (arg == "--help") {
            // Parsing goes on after --help, so a mistake later in the line is still refused.
            options.help = true;
        } else if (arg == "--no-request-log") {
            options.quietRequests = true;
        } else if (arg == "--listen") {
            if (!(v = value())) return std::nullopt;
            if (!ParseListen(*v, options.config)) {
                why = "--listen takes HOST:PORT, for example 127.0.0.1:8080";
                return std::nullopt;
            }
        } else if (arg == "--db") {
            if (!(v = value())) return std::nullopt;
            // "sqlite:" is seven characters, so a longer text has a path after it.
            const bool sqlite = v->starts_with("sqlite:") && v->size() > 7;
            const bool postgres = v->starts_with("postgresql://") || v->starts_with("postgres://");
            if (!sqlite && !postgres) {
                why = "--db takes sqlite:PATH or a postgresql:// URI";
                return std::nullopt;
            }
            options.database = *v;
        } else if (arg == "--data-dir") {
            if (!(v = value())) return std::nullopt;
            if (v->empty()) {
                why = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = *v;
        } else if (arg == "--threads") {
            if (!(v = value())) return std::nullopt;
            if (!ParseNumber(*v, 1, 1024, options.config.threads)) {
                why = "--threads takes a number from 1 to 1024";
                return std::nullopt;
            }
        } else if (arg == "--token-lifetime") {
            if (!(v = value())) return std::nullopt;
            // The template argument is spelled out because the bounds are an int and a long long,
            // from which no single Number can be deduced.
            if (!ParseNumber<int64_t>(*v, 1, 10LL * 365 * 24 * 3600, options.config.tokenLifetimeSeconds)) {
                why = "--token-lifetime takes seconds, from 1 to ten years";
                return std::nullopt;
            }
        } else if (arg == "--rate-limit" || arg == "--sign-in-rate") {
            double rate = 0;
            if (!(v = value())) return std::nullopt;
            if (!ParseNumber(*v, 0.001, 1e9, rate)) {
                why = arg + " takes a positive number of requests per second";
                return std::nullopt;
            }
            if (arg == "--rate-limit") {
                options.config.requestsPerSecond = rate;
                // The burst follows the rate: --rate-limit 50 allows bursts of 150, while
                // --sign-in-rate 5 allows bursts of 50.
                options.config.requestBurst = 3 * rate;
            } else {
                options.config.signInsPerSecond = rate;
                options.config.signInBurst = 10 * rate;
            }
        } else if (arg == "--read-timeout") {
            if (!(v = value())) return std::nullopt;
            if (!ParseNumber(*v, 1, 3600, options.config.readTimeoutSeconds)) {
                why = "--read-timeout takes seconds, from 1 to 3600";
                return std::nullopt;
            }
        } else {
            // The cut keeps a very long argument from flooding the message.
            why = "unknown option " + arg.substr(0, 60);
            return std::nullopt;
        }
    }
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    return options;
}

bool ServerOptions::UsesPostgres() const { return database.starts_with("postgres"); }

// An explicit path wins: "sqlite:/srv/a.db" gives "/srv/a.db". The fallback relies on dataDir,
// which Parse leaves filled.
std::string ServerOptions::SqlitePath() const {
    if (UsesPostgres()) return {};
    if (database.starts_with("sqlite:")) return database.substr(7);
    return dataDir + "/crumbtower.db";
}

}  // namespace server
