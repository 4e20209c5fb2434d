/*
 * Loads quest pools from JSON and checks both outcomes: a pool whose quests are ready to show, or
 * no pool and an error text. The first test reads the shipped quests together with the wallet and
 * the art they refer to. The others wrap a few JSON fields in a minimal pool, write it to a
 * temporary file and hand its path to QuestPool::Load. A wallet goes into each load because a
 * quest names its reward currency, which has to be found there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "content/QuestPool.h"
#include "game/quests/PlayGamesQuest.h"
#include "game/quests/ReachScoreQuest.h"
#include "game/quests/StackIngredientQuest.h"
#include "game/quests/StackPartsQuest.h"

namespace fs = std::filesystem;

namespace {
WalletData Wallet() {
    return *WalletData::Load(ContentDataDir() / "wallet.json");
}

// A file of its own per call: test cases run in parallel processes.
fs::path Write(const std::string& text) {
    static int written = 0;
    // The process id separates parallel processes and the counter separates calls within one:
    // process 4242 writes crumbtower-quests-4242-1.json, then crumbtower-quests-4242-2.json.
    const fs::path path = fs::temp_directory_path() / ("crumbtower-quests-" + std::to_string(getpid()) + "-" +
                                                       std::to_string(++written) + ".json");
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before a loader opens it.
    std::ofstream(path) << text;
    return path;
}

// The fields are pasted in as raw JSON after a comma, so they must neither start nor end with one.
// The quest is named "Bad", which the expected error texts rely on.
std::string OneQuest(const std::string& fields) {
    return R"({"saveFileName": "q.sav", "quests": [{"name": "Bad", )" + fields + "}]}";
}

// Every member but the name, all valid, so a pool built from it can be refused only for its names.
const std::string kGood =
    R"("kind": "StackParts", "description": "Stack <requiredAmount>", "requiredAmount": 5, "reward": "Coins", )"
    R"("rewardQuantity": 10, "icon": "quests/stack_parts")";
}  // namespace

TEST(QuestPool, TheShippedPoolHasEveryKindWithFairTargetsAndFilledDescriptions) {
    // Kept in a variable because the rewards below are compared with this wallet's own currency.
    const WalletData wallet = Wallet();
    std::string error;
    const auto pool = QuestPool::Load(ContentDataDir() / "quests.json", wallet, error);
    ASSERT_TRUE(pool) << error;
    const auto& quests = *pool->availableQuests;
    const engine::PictureCatalog pictures = LoadArtCatalog(ContentDataDir().parent_path() / "art");
    EXPECT_GE(quests.Count(), 12);
    // Compared as a whole set at the end, so a kind with no quest fails and so does a kind not
    // listed there.
    std::set<std::string> kinds;
    for (int i = 0; i < quests.Count(); ++i) {
        const auto quest = quests[i];
        // The quest is dereferenced so that typeid gives its actual class; applied to the pointer,
        // it would give the same name for every quest.
        kinds.insert(typeid(*quest).name());
        EXPECT_GT(quest->requiredAmount, 0) << quest->name;
        EXPECT_GT(quest->rewardQuantity, 0) << quest->name;
        EXPECT_EQ(quest->reward, wallet.Currency("Coins")) << quest->name;
        // Placeholders are written in angle brackets, so a remaining '<' means one was not filled
        // in.
        EXPECT_EQ(quest->GetDescription().find('<'), std::string::npos) << quest->name;
        const auto picture = pictures.find(quest->icon);
        // An assertion, not an expectation: the next line reads through this iterator, which must
        // not be the end.
        ASSERT_NE(picture, pictures.end()) << quest->icon;
        EXPECT_TRUE(fs::exists(ContentDataDir().parent_path() / "art" / picture->second.file)) << quest->icon;
    }
    EXPECT_EQ(kinds,
              (std::set<std::string>{typeid(PlayGamesQuest).name(), typeid(ReachScoreQuest).name(),
                                     typeid(StackPartsQuest).name(), typeid(StackIngredientQuest).name()}));
    // Loading only fills the pool to draw from; the current quests start empty but already know
    // their save file.
    EXPECT_EQ(pool->currentQuests->Count(), 0);
    EXPECT_FALSE(pool->currentQuests->saveFileName.empty());
}

TEST(QuestPool, ReadsAnIngredientQuest) {
    std::string error;
    const auto pool = QuestPool::Load(
        Write(OneQuest(R"("kind": "StackIngredient", "description": "<requiredAmount> <ingredientType>", )"
                       R"("requiredAmount": 4, "reward": "Coins", "rewardQuantity": 9, "icon": "i", )"
                       R"("ingredientType": "Avocado", "randomizeType": true)")),
        Wallet(), error);
    ASSERT_TRUE(pool) << error;
    // The cast gives null for another kind of quest, so the assertion after it also checks the
    // kind.
    const auto quest = std::dynamic_pointer_cast<StackIngredientQuest>((*pool->availableQuests)[0]);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->ingredientType, SandwichStackPart::IngredientType::Avocado);
    EXPECT_TRUE(quest->randomizeType);
    // The template "<requiredAmount> <ingredientType>" with 4 and Avocado gives "4 Avocado".
    EXPECT_EQ(quest->GetDescription(), "4 Avocado");
}

TEST(QuestPool, RefusesAFaultyQuestNamingItAndTheFault) {
    struct Case {
        const char* what;
        std::string text;
        // Only a part of the error is required, so the wording around it may change, but the
        // quest's name and the fault must stay in it.
        const char* fragment;
    };
    // Most rows spoil one thing in an otherwise valid quest, so that the error can be tied to it.
    // The row without a save file also has an empty list, and its error must still name
    // 'saveFileName'.
    const std::vector<Case> cases = {
        {"negative target",
         OneQuest(R"("kind": "StackParts", "description": "x", "requiredAmount": -3, )"
                  R"("reward": "Coins", "rewardQuantity": 1, "icon": "i")"),
         "quest 'Bad': requiredAmount -3 is below 1"},
        {"zero target",
         OneQuest(R"("kind": "StackParts", "description": "x", "requiredAmount": 0, )"
                  R"("reward": "Coins", "rewardQuantity": 1, "icon": "i")"),
         "quest 'Bad': requiredAmount 0"},
        {"negative reward",
         OneQuest(R"("kind": "StackParts", "description": "x", "requiredAmount": 3, )"
                  R"("reward": "Coins", "rewardQuantity": -1, "icon": "i")"),
         "quest 'Bad': rewardQuantity -1"},
        {"unknown placeholder",
         OneQuest(R"("kind": "StackParts", "description": "Stack <ingredientType>", )"
                  R"("requiredAmount": 3, "reward": "Coins", "rewardQuantity": 1, "icon": "i")"),
         "quest 'Bad': the description names <ingredientType>"},
        {"unknown kind",
         OneQuest(R"("kind": "FlyQuest", "description": "x", "requiredAmount": 3, )"
                  R"("reward": "Coins", "rewardQuantity": 1, "icon": "i")"),
         "quest 'Bad': kind 'FlyQuest'"},
        {"unknown currency",
         OneQuest(R"("kind": "PlayGames", "description": "x", "requiredAmount": 3, )"
                  R"("reward": "Gems", "rewardQuantity": 1, "icon": "i")"),
         "quest 'Bad': reward 'Gems'"},
        {"unknown ingredient",
         OneQuest(R"("kind": "StackIngredient", "description": "x", "requiredAmount": 3, )"
                  R"("reward": "Coins", "rewardQuantity": 1, "icon": "i", )"
                  R"("ingredientType": "Pickle", "randomizeType": false)"),
         "quest 'Bad': 'Pickle' is no ingredient"},
        {"missing member", OneQuest(R"("kind": "PlayGames", "requiredAmount": 3)"),
         "quest 'Bad': missing member"},
        {"mistyped target",
         OneQuest(R"("kind": "PlayGames", "description": "x", "requiredAmount": "3", )"
                  R"("reward": "Coins", "rewardQuantity": 1, "icon": "i")"),
         "quest 'Bad': 'requiredAmount' has the wrong type"},
        {"repeated name",
         R"({"saveFileName": "q.sav", "quests": [{"name": "Twice", )" + kGood + R"(}, {"name": "Twice", )" +
             kGood + "}]}",
         "quest 'Twice': the name is empty or used twice"},
        {"empty pool", R"({"saveFileName": "q.sav", "quests": []})", "no quest"},
        {"no save file", R"({"quests": []})", "'saveFileName'"},
        {"not JSON", "{", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(QuestPool::Load(Write(c.text), Wallet(), error)) << c.what;
        // On failure the whole error is printed beside the row's label, showing what the loader
        // complained of instead.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
    }
}
