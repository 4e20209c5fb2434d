#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/economy/WalletData.h"
#include "game/quests/QuestList.h"
#include "game/quests/SaveableQuestList.h"

// The authored quests (content/data/quests.json) and the current list that plays copies of them:
//   {"saveFileName": "current_quests.sav",
//    "quests": [{"name": "PlayThreeGames", "kind": "PlayGames", "description": "Play <requiredAmount> games",
//                "requiredAmount": 3, "reward": "Coins", "rewardQuantity": 40, "icon":
//                "quests/play_games.svg"},
//               {"kind": "StackIngredient", ..., "ingredientType": "Tomato", "randomizeType": false}, ...]}
// Kinds: PlayGames, ReachScore (the part count of one game), StackParts, StackIngredient. "reward" names a
// currency of the wallet; "icon" a picture of content/art/pictures.json. The whole file is refused, with an error naming the quest and the fault, for a
// target below 1, a negative reward, a placeholder that is no field of the quest's kind, an unknown kind,
// currency or ingredient, a repeated name, or any member missing or mistyped: no quests then run, and the
// stored quest list is left as it is.
struct QuestPool {
    std::shared_ptr<Velmora::Quests::QuestList> availableQuests;
    std::shared_ptr<Velmora::Quests::SaveableQuestList> currentQuests;

    // nullopt, with the reason in `error`, when the file cannot be used.
    static std::optional<QuestPool> Load(const std::filesystem::path& path, const WalletData& wallet,
                                         std::string& error);
};
