/*
 * Picks the games-service address for a run and keeps the player's choice in the preference store.
 * InUse prefers the command line's address and otherwise falls back to Stored. The preference is
 * parsed on reading as well as in Submit, so a value that got there another way is checked too.
 */
#include "game/menus/GamesServiceAddress.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StoredPreference.h"
#include "platform/gamesservices/HttpRequestThread.h"

namespace GamesServiceAddress {
namespace {
std::string commandLineAddress;
}  // namespace

std::optional<std::string> Stored() {
    std::optional<std::string> stored = engine::StoredString(kAddressKey, "Settings");
    // A missing and an empty preference both mean no choice was made, so neither is logged.
    if (!stored || stored->empty()) return std::nullopt;
    std::string why;
    if (platform::ServiceUrl::Parse(*stored, why)) return stored;
    engine::Log::Warning("Settings: the stored games-service address cannot be used (" + why +
                         "); playing with local saves");
    return std::nullopt;
}

std::string Submit(const std::string& text) {
    if (text.empty()) {
        engine::PlayerPrefs::DeleteKey(kAddressKey);
        return "No games service from the next start: local profile";
    }
    std::string why;
    if (!platform::ServiceUrl::Parse(text, why)) return "Address refused: " + why;
    engine::PlayerPrefs::SetString(kAddressKey, text);
    return "Saved: used from the next start";
}

void SetCommandLineAddress(std::string address) {
    commandLineAddress = std::move(address);
}

std::optional<std::string> InUse() {
    // Returns before the preference is read, so an unusable stored address causes no warning in
    // such a run.
    if (!commandLineAddress.empty()) return commandLineAddress;
    return Stored();
}

}  // namespace GamesServiceAddress
