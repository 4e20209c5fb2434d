#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/gamesservices/IGamesServicesClient.h"

// The games-services client of a run: a crumbtower-server's with --games-service URL, else the local
// stand-in. `profile` is the player to sign in as (none: play signed out); `openLeaderboard` is what the
// client's leaderboard screen opens. Needs the data folder claimed: the server client keeps its sign-in there.
std::unique_ptr<platform::IGamesServicesClient> ChooseGamesServices(const CommandLine& command,
                                                                    std::optional<std::string> profile,
                                                                    std::function<void()> openLeaderboard);

// The password in FILE (its first line); nullopt, logged, when it cannot be read or is empty. A file that
// others may read is used, with a warning.
std::optional<std::string> ReadPasswordFile(const std::string& path);
