#include "app/GamesServicesChoice.h"

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "game/menus/GamesServiceAddress.h"
#include "platform/gamesservices/HttpGamesServicesClient.h"
#include "platform/gamesservices/LocalGamesServicesClient.h"

namespace {
constexpr size_t kMaxPasswordFileBytes = 4096;
}  // namespace

std::optional<std::string> ReadPasswordFile(const std::string& path) {
    std::optional<std::string> text = engine::AtomicFile::Read(path, kMaxPasswordFileBytes);
    if (!text) {
        engine::Log::Warning("crumbtower: the password file " + path + " cannot be read; playing signed out");
        return std::nullopt;
    }
    const size_t end = text->find_first_of("\r\n");
    if (end != std::string::npos) text->resize(end);
    if (text->empty()) {
        engine::Log::Warning("crumbtower: the password file " + path + " is empty; playing signed out");
        return std::nullopt;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)))
        engine::Log::Warning("crumbtower: others may read the password file " + path + "; chmod 600 it");
    return text;
}

std::unique_ptr<platform::IGamesServicesClient> ChooseGamesServices(const CommandLine& command,
                                                                    std::optional<std::string> profile,
                                                                    std::function<void()> openLeaderboard) {
    // The command line's address, else the one chosen in the settings.
    GamesServiceAddress::SetCommandLineAddress(command.gamesService);
    const std::optional<std::string> address = GamesServiceAddress::InUse();
    if (!address) {
        auto local = std::make_unique<platform::LocalGamesServicesClient>(std::move(profile));
        local->SetLeaderboardScreen(std::move(openLeaderboard));
        return local;
    }
    std::string why;
    platform::HttpGamesServicesOptions options;
    options.url = *platform::ServiceUrl::Parse(*address, why);  // checked on the command line or when read
    // A name from the command line; else whoever signed in last in the settings, by the token kept.
    if (command.signInName) options.name = std::move(profile);
    if (!command.passwordFile.empty()) options.password = ReadPasswordFile(command.passwordFile);
    options.tokenFile = engine::DataFolder::Path() / "games-service-token.json";
    // Only the window runs on real time; every other run steps its clock and must see answers on fixed frames.
    options.lockstep = command.headless || !command.screenshotFile.empty();
    auto client = std::make_unique<platform::HttpGamesServicesClient>(std::move(options));
    client->SetLeaderboardScreen(std::move(openLeaderboard));
    return client;
}
