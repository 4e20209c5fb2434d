#pragma once
// A player who has accepted the terms and has had today's login reward: the title then opens on its menu,
// with no panel over it, as tests of the menu need.
#include <filesystem>

#include "engine/storage/DataFolder.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/economy/DailyLoginRewardManager.h"
#include "game/services/TOSMenu.h"

namespace content_test {

// In the data folder in use now; `utcNow` is the moment the game will believe.
inline void ReturningPlayer(engine::DateTime utcNow) {
    engine::PlayerPrefs::SetString(Velmora::Menus::TOSMenu::tosAcceptedKey, utcNow.ToLocalTime().ToString());
    engine::PlayerPrefs::SetString(DailyLoginRewardManager::lastDayOfBonusKey, utcNow.ToString());
    engine::PlayerPrefs::SetInt(DailyLoginRewardManager::currentLoginStreakKey, 1);
}

// In the data folder a game process will be given.
inline void ReturningPlayer(const std::filesystem::path& dataDir, engine::DateTime utcNow) {
    const std::filesystem::path previous = engine::DataFolder::Override();
    std::filesystem::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    ReturningPlayer(utcNow);
    engine::DataFolder::SetOverride(previous);
}

// The same with the moment as the --now text a game process is given ("2026-06-15T12:00:00Z").
inline void ReturningPlayer(const std::filesystem::path& dataDir, const char* isoNow) {
    ReturningPlayer(dataDir, engine::DateTime::Parse(isoNow).value());
}

}  // namespace content_test
