/*
 * Reads the authored quests from a JSON file into a pool, all or nothing. Load parses the text and
 * passes each entry to ReadQuest, which makes the object for its kind, fills the fields and checks
 * them. Faults in the content are thrown as exceptions by the helpers and caught in one place in
 * Load, which turns them into the error text. The wallet is needed to resolve the reward names.
 */
#include "content/QuestPool.h"

#include <set>
#include <stdexcept>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "game/quests/PlayGamesQuest.h"
#include "game/quests/ReachScoreQuest.h"
#include "game/quests/StackIngredientQuest.h"
#include "game/quests/StackPartsQuest.h"
#include "game/services/RecordField.h"

using Velmora::RecordField;
using Velmora::Quests::Quest;

namespace {
constexpr size_t kMaxBytes = 1024 * 1024;

// The match is exact, case included. A new kind needs a line here and its name in the message.
std::shared_ptr<Quest> MakeKind(const std::string& kind) {
    if (kind == "PlayGames") return std::make_shared<PlayGamesQuest>();
    if (kind == "ReachScore") return std::make_shared<ReachScoreQuest>();
    if (kind == "StackParts") return std::make_shared<StackPartsQuest>();
    if (kind == "StackIngredient") return std::make_shared<StackIngredientQuest>();
    throw std::invalid_argument("kind '" + kind +
                                "' is none of PlayGames, ReachScore, StackParts, StackIngredient");
}

// Finds the type by comparing the text with the name StackIngredientQuest gives each value from 1
// to 8, so the file's spelling follows that function. An ingredient with a higher value is refused
// until the bound is raised.
SandwichStackPart::IngredientType Ingredient(const std::string& text) {
    for (int i = 1; i <= 8; ++i) {
        const auto type = static_cast<SandwichStackPart::IngredientType>(i);
        if (StackIngredientQuest::IngredientName(type) == text) return type;
    }
    throw std::invalid_argument("'" + text + "' is no ingredient (Bread ... Tomato)");
}

std::shared_ptr<Quest> ReadQuest(const engine::Json& entry, const WalletData& wallet) {
    std::shared_ptr<Quest> quest = MakeKind(RecordField::Get<std::string>(entry, "kind"));
    quest->description = RecordField::Get<std::string>(entry, "description");
    quest->icon = RecordField::Get<std::string>(entry, "icon");
    quest->requiredAmount = RecordField::Get<int32_t>(entry, "requiredAmount");
    quest->rewardQuantity = RecordField::Get<int32_t>(entry, "rewardQuantity");
    const auto reward = RecordField::Get<std::string>(entry, "reward");
    quest->reward = wallet.Currency(reward);
    if (!quest->reward) throw std::invalid_argument("reward '" + reward + "' is no currency of the wallet");
    if (quest->requiredAmount < 1)
        throw std::invalid_argument("requiredAmount " + std::to_string(quest->requiredAmount) +
                                    " is below 1");
    if (quest->rewardQuantity < 0)
        throw std::invalid_argument("rewardQuantity " + std::to_string(quest->rewardQuantity) +
                                    " is negative");
    // Only this kind has the two extra members. ingredientType is read even when randomizeType is
    // true, so it must be present and valid in both cases.
    if (auto* ingredient = dynamic_cast<StackIngredientQuest*>(quest.get())) {
        ingredient->randomizeType = RecordField::Get<bool>(entry, "randomizeType");
        ingredient->ingredientType = Ingredient(RecordField::Get<std::string>(entry, "ingredientType"));
    }
    // Runs after the fields are filled, so that FieldText is asked of a complete quest. For "Play
    // <requiredAmount> games" the one name checked is requiredAmount.
    for (const std::string& field : Quest::Placeholders(quest->description))
        if (!quest->FieldText(field))
            throw std::invalid_argument("the description names <" + field +
                                        ">, which is no field of this quest");
    return quest;
}
}  // namespace

std::optional<QuestPool> QuestPool::Load(const std::filesystem::path& path, const WalletData& wallet,
                                         std::string& error) {
    const std::optional<std::string> text = engine::AtomicFile::Read(path, kMaxBytes);
    // The comma stores the reason first and then returns nullopt.
    if (!text) return error = "cannot read " + path.string(), std::nullopt;
    const std::optional<engine::Json> json = engine::ParseJson(*text);
    if (!json) return error = path.string() + " is not valid JSON", std::nullopt;

    QuestPool pool;
    pool.availableQuests = std::make_shared<Velmora::Quests::QuestList>();
    pool.currentQuests = std::make_shared<Velmora::Quests::SaveableQuestList>();
    std::string questName;
    try {
        pool.currentQuests->saveFileName = RecordField::Get<std::string>(*json, "saveFileName");
        const engine::Json& entries = RecordField::Member(*json, "quests");
        if (!entries.is_array()) throw std::invalid_argument("'quests' must be an array");
        std::set<std::string> names;
        for (const engine::Json& entry : entries) {
            // Settles what to call the entry in an error before anything in it can throw. Without
            // a usable name its position serves: after two accepted quests, the third is "#3".
            questName = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                            ? entry["name"].get<std::string>()
                            : "#" + std::to_string(names.size() + 1);
            std::shared_ptr<Quest> quest = ReadQuest(entry, wallet);
            quest->name = RecordField::Get<std::string>(entry, "name");
            // insert reports false in second when the name is already in the set.
            if (quest->name.empty() || !names.insert(quest->name).second)
                throw std::invalid_argument("the name is empty or used twice");
            pool.availableQuests->Add(quest);
        }
        // From here on a fault concerns the whole file, so the last quest must not be named in the
        // message.
        questName.clear();
        if (pool.currentQuests->saveFileName.empty()) throw std::invalid_argument("'saveFileName' is empty");
        if (pool.availableQuests->Count() == 0) throw std::invalid_argument("the pool holds no quest");
    } catch (const std::exception& e) {
        // A target of 0 gives the path followed by ", quest 'PlayThreeGames': requiredAmount 0 is
        // below 1". The quests read so far are dropped with the pool.
        error = path.string() + (questName.empty() ? "" : ", quest '" + questName + "'") + ": " + e.what();
        return std::nullopt;
    }
    return pool;
}
