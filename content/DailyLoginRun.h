#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/DailyLoginDayBonus.h"
#include "game/economy/WalletData.h"

// The authored days of the login run (content/data/daily.json), day 1 first:
//   {"days": [{"icon": "CoinIcon", "rewards": [{"description": "20 coins", "reward": "Coins", "amount": 20}]},
//             ..., {"icon": "DailyGift", "rewards": [...], "themes": ["SpaceTheme", "BeachTheme"]}]}
// "reward" names a currency of the wallet and "amount" is a whole number above zero; "themes" (owned items
// of the wallet, in order of preference) may be left out except on the last day. The run has exactly
// DailyLoginRewardManager::kRunDays days. Anything else refuses the whole file with an error naming the day,
// and the game then shows no daily panel (the stored streak is left as it is).
struct DailyLoginRun {
    std::vector<std::shared_ptr<DailyLoginDayBonus>> days;

    static std::optional<DailyLoginRun> Load(const std::filesystem::path& path, const WalletData& wallet,
                                             std::string& error);
    static std::optional<DailyLoginRun> Parse(const std::string& text, const WalletData& wallet,
                                              std::string& error);
};
