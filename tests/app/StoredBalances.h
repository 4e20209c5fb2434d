#pragma once
// What a game process left in a data folder, read back as the game reads it at launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "game/economy/WalletData.h"
#include "game/economy/WalletLedger.h"
#include "game/services/DataSaveLoad.h"

namespace app_test {

// The balances stored in a data folder, read back the way the game reads them at launch.
inline std::map<std::string, int> StoredBalances(const std::filesystem::path& dataDir) {
    const std::filesystem::path previous = engine::DataFolder::Override();
    engine::DataFolder::SetOverride(dataDir);
    std::map<std::string, int> balances;
    {
        auto wallet = WalletData::Load(ContentDataDir() / "wallet.json");
        EXPECT_TRUE(wallet);
        engine::Engine engine;
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        wallet->ApplyTo(*scene.CreateObject("Wallet")->AddComponent<WalletLedger>());
        scene.EndBuild();
        for (int i = 0; i < 120 && (i < 2 || Velmora::DataSaveLoad::IsLoading()); ++i) engine.Frame();
        for (const auto& currency : wallet->currencies) balances[currency->name] = currency->count;
    }
    engine::DataFolder::SetOverride(previous);
    return balances;
}

// An entry of the folder's preference store as its file holds it ({"type": ..., "value": ...}); null when
// there is none. Read from the file, since the store in this process keeps what it read last.
inline nlohmann::ordered_json StoredPreference(const std::filesystem::path& dataDir, const std::string& key) {
    std::ifstream in(dataDir / "prefs.json");
    const auto prefs = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!prefs.is_object() || !prefs.contains(key)) return nullptr;
    return prefs[key];
}

}  // namespace app_test
