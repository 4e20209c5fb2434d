// A bounded load driver for crumbtower-server on this machine: simulated players sign in, then submit
// scores (and, with --mix game, save and read the board as the game does) over keep-alive connections for a
// fixed time. Loopback only. Prints one JSON line: requests per second and latency percentiles.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/Json.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Options {
    std::vector<int> ports;
    int players = 64;
    int connections = 32;
    double seconds = 5;
    std::string mix = "scores";  // scores | game
    std::string label;
};

// Reads the arguments as key and value pairs. An unknown key returns false, while a malformed
// number throws from the standard parsers; main handles both by printing the usage.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--ports") {
            size_t at = 0;
            // For "8080,8081" the first pass takes four characters and moves to index 5. The
            // second finds no comma, so the oversized length makes substr take the rest, and the
            // loop ends.
            while (at <= value.size()) {
                const size_t comma = value.find(',', at);
                o.ports.push_back(std::stoi(value.substr(at, comma - at)));
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
        } else if (key == "--players") {
            o.players = std::stoi(value);
        } else if (key == "--connections") {
            o.connections = std::stoi(value);
        } else if (key == "--seconds") {
            o.seconds = std::stod(value);
        } else if (key == "--mix") {
            o.mix = value;
        } else if (key == "--label") {
            o.label = value;
        } else {
            return false;
        }
    }
    // Bounded: a driver of ours must never turn into a flood.
    return !o.ports.empty() && o.players >= 1 && o.players <= 10000 && o.connections >= 1 &&
           o.connections <= 256 && o.seconds > 0 && o.seconds <= 60 && (o.mix == "scores" || o.mix == "game");
}

// Picks the nearest sample without interpolating; the input must already be sorted ascending. With
// 10 samples, p = 0.99 gives 0.99 * 9 + 0.5 = 9.41, so index 9, the largest. No samples give 0.
double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        if (!Parse(argc, argv, o)) throw std::invalid_argument("bad options");
    } catch (const std::exception&) {
        std::fprintf(stderr,
                     "usage: crumbtower-server-load --ports P[,P...] [--players N<=10000] [--connections N<=256]\n"
                     "       [--seconds S<=60] [--mix scores|game] [--label TEXT]   (127.0.0.1 only)\n");
        return 2;
    }
    const std::string password = "load driver password";
    // A part of the clock goes into the player names, so a new run seldom meets names an earlier
    // one registered.
    const std::string run = std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1000000);
    // One slot per player. Each index is handed to a single signer thread, so the slots are
    // written without a lock and read only after the join.
    std::vector<std::string> tokens(static_cast<size_t>(o.players));
    std::atomic<int> next{0}, signInErrors{0};
    {
        std::vector<std::thread> signers;
        // Few at a time: each sign-up costs the server two Argon2id hashes of 64 MiB.
        for (int t = 0; t < std::min(4, o.players); ++t)
            signers.emplace_back([&, t] {
                httplib::Client http("127.0.0.1", o.ports[static_cast<size_t>(t) % o.ports.size()]);
                http.set_read_timeout(30, 0);
                // The shared counter deals out player indexes, so a slow sign-in holds up only its
                // own thread. Each thread stops at its first index past the end.
                for (int i; (i = next++) < o.players;) {
                    const std::string body =
                        engine::Json{{"name", "load-" + run + "-" + std::to_string(i)}, {"password", password}}.dump();
                    // The sign-up's reply is not looked at; the session request that follows
                    // decides whether this player counts as signed in.
                    http.Post("/v1/players", body, "application/json");
                    auto session = http.Post("/v1/sessions", body, "application/json");
                    const auto reply = session && session->status == 201 ? engine::ParseJson(session->body)
                                                                          : std::nullopt;
                    if (reply) tokens[static_cast<size_t>(i)] = reply->value("token", "");
                    if (tokens[static_cast<size_t>(i)].empty()) ++signInErrors;
                }
            });
        for (auto& s : signers) s.join();
    }
    // Checked before the clock starts: a player without a token would fill the measurement with
    // refused requests.
    if (signInErrors > 0) {
        std::fprintf(stderr, "crumbtower-server-load: %d players could not sign in\n", signInErrors.load());
        return 1;
    }

    // Each connection appends to its own list, so recording a latency needs no lock; the lists are
    // merged once the workers have joined.
    std::vector<std::vector<double>> latencies(static_cast<size_t>(o.connections));
    std::atomic<long> errors{0};
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    std::vector<std::thread> workers;
    for (int t = 0; t < o.connections; ++t)
        workers.emplace_back([&, t] {
            httplib::Client http("127.0.0.1", o.ports[static_cast<size_t>(t) % o.ports.size()]);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            http.set_read_timeout(10, 0);
            std::vector<double>& mine = latencies[static_cast<size_t>(t)];
            // Room is set aside up front so that the list seldom has to grow, and copy itself,
            // during the measured time.
            mine.reserve(200000);
            // Each connection plays its own players, so their saves never race each other.
            std::vector<int> own;
            // Players are dealt out in strides: with 64 players and 32 connections, connection 0
            // plays players 0 and 32.
            for (int i = t; i < o.players; i += o.connections) own.push_back(i);
            // With fewer players than connections some get none from the stride. They take one by
            // remainder, which also keeps the modulo by own.size() below from dividing by zero.
            if (own.empty()) own.push_back(t % o.players);
            // -1 marks a save whose version has not been asked for yet; see the first save below.
            std::vector<int64_t> versions(own.size(), -1);
            // The deadline is tested only between requests, so one already under way finishes and
            // the run can last a little longer than asked.
            for (uint64_t n = 0; Clock::now() < deadline; ++n) {
                const size_t k = n % own.size();
                const httplib::Headers auth = {{"Authorization", "Bearer " + tokens[static_cast<size_t>(own[k])]}};
                const int kind = o.mix == "scores" ? 0 : static_cast<int>(n % 10);  // game: 8 scores, 1 save, 1 board
                const auto began = Clock::now();
                const auto send = [&]() -> httplib::Result {
                    if (kind == 8) {
                        // A player's first save reads the stored version to base its write on, and
                        // any answer other than 200 counts as version 0. This read falls inside
                        // the timed span, so that save's latency covers two requests.
                        if (versions[k] < 0) {
                            auto read = http.Get("/v1/saves/wallet.sav", auth);
                            const auto body =
                                read && read->status == 200 ? engine::ParseJson(read->body) : std::nullopt;
                            versions[k] = body ? body->value("version", 0LL) : 0;
                        }
                        const std::string save =
                            engine::Json{{"data", std::string(600, 'c')}, {"baseVersion", versions[k]}}.dump();
                        auto written = http.Put("/v1/saves/wallet.sav", auth, save, "application/json");
                        // An accepted write moves the local version up by one, which spares a read
                        // before the next save. A refused one leaves it as it was.
                        if (written && written->status == 200) versions[k] = versions[k] + 1;
                        return written;
                    }
                    if (kind == 9) return http.Get("/v1/leaderboards/load?top=10", auth);
                    // Spreads the scores over 0 to 99999 without a random generator: n = 13 gives
                    // 102947, so 2947.
                    const std::string score = engine::Json{{"score", static_cast<int64_t>((n * 7919) % 100000)}}.dump();
                    return http.Post("/v1/leaderboards/load/scores", auth, score, "application/json");
                };
                const httplib::Result result = send();
                // Failed requests are timed as well, so they count in the percentiles and in the
                // requests per second.
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
                if (!result || result->status >= 300) ++errors;
            }
        });
    for (auto& w : workers) w.join();
    // Taken after the joins, so the rate is divided by the real duration, including requests that
    // ran past the deadline.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    const engine::Json line = {{"label", o.label},
                               {"mix", o.mix},
                               {"servers", o.ports.size()},
                               {"players", o.players},
                               {"connections", o.connections},
                               {"requests", all.size()},
                               {"errors", errors.load()},
                               {"seconds", elapsed},
                               {"requestsPerSecond", static_cast<double>(all.size()) / elapsed},
                               {"p50Ms", Percentile(all, 0.50)},
                               {"p99Ms", Percentile(all, 0.99)}};
    std::printf("%s\n", line.dump().c_str());
    // The JSON line is printed even when requests failed; the exit code 1 tells a calling script
    // about them.
    return errors > 0 ? 1 : 0;
}
