/*
 * Runs a quest manager inside an engine scene and checks which quests count game events, when the
 * list is written to disk, and what a claim pays. Tests share a fixture with a temporary data
 * folder and one saveable list, which AddManager hands to a new manager. Events are then raised by
 * hand, and results are read from the quests themselves or from the stored file. The engine is
 * local to each test, so it is destroyed before the fixture's list and folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuestTesting.h"
#include "engine/core/Engine.h"
#include "engine/storage/TempDataFolder.h"
#include "game/economy/WalletTesting.h"
#include "game/quests/QuestManager.h"
#include "game/rules/Tracker.h"
#include "game/stacking/GameEvents.h"

using namespace quests_test;
using Velmora::Quests::QuestManager;
using Ingredient = SandwichStackPart::IngredientType;

namespace {
class QuestManagerTest : public ::testing::Test {
protected:
    QuestManager* AddManager(engine::Engine& engine, const std::shared_ptr<SaveableQuestList>& list) {
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        QuestManager* manager = scene.CreateObject("Quests")->AddComponent<QuestManager>();
        // Assigned before EndBuild, so the manager already has its list when the scene build
        // finishes.
        manager->currentQuests = list;
        scene.EndBuild();
        return manager;
    }
    // Ends a game as the tracker does: its own list first, then the game-wide event with the part count.
    static void EndGame(int parts) {
        // The order matters to the tests: play-games and score quests count on OnGameEnd, which
        // comes second, so a write made during the first call would miss them.
        Tracker::GameEndDelegate.Invoke();
        GameEvents::OnGameEnd.Invoke(parts);
    }

    engine::test::TempDataFolder folder;
    std::shared_ptr<SaveableQuestList> list = CurrentList();
};
}  // namespace

TEST_F(QuestManagerTest, QuestsCountOnlyWhileInTheListUnderAnEnabledManager) {
    // A target of 50 is far above the landings raised here, so completion never interferes with
    // the counts.
    auto inList = Make<StackPartsQuest>("InList", 50);
    auto joinsLater = Make<StackPartsQuest>("Later", 50);
    list->Add(inList);
    engine::Engine engine;
    QuestManager* manager = AddManager(engine, list);
    GameEvents::OnLandPart.Invoke(Ingredient::Egg);
    // Joining after the first landing gives this quest 1 where the other has 2; landings before it
    // joined are not made up.
    list->Add(joinsLater);
    GameEvents::OnLandPart.Invoke(Ingredient::Egg);
    EXPECT_EQ(inList->Progress(), 2);
    EXPECT_EQ(joinsLater->Progress(), 1);

    // Index 0 is inList. The other quest stays and takes this landing, which brings it to 2, the
    // value it must still have after the landing under the disabled manager.
    list->RemoveAt(0);
    GameEvents::OnLandPart.Invoke(Ingredient::Egg);
    EXPECT_EQ(inList->Progress(), 2) << "a removed quest stops counting";
    manager->SetEnabled(false);
    GameEvents::OnLandPart.Invoke(Ingredient::Egg);
    EXPECT_EQ(joinsLater->Progress(), 2) << "a disabled manager stops its quests";
    manager->SetEnabled(true);
    GameEvents::OnLandPart.Invoke(Ingredient::Egg);
    EXPECT_EQ(joinsLater->Progress(), 3);
}

TEST_F(QuestManagerTest, TheGameEndWriteHoldsWhatThatGameCounted) {
    auto games = Make<PlayGamesQuest>("Games", 5);
    auto score = Make<ReachScoreQuest>("Score", 10);
    auto parts = Make<StackPartsQuest>("Parts", 50);
    for (const auto& q : std::vector<std::shared_ptr<Quest>>{games, score, parts}) list->Add(q);
    engine::Engine engine;
    AddManager(engine, list);
    engine.Frame();
    for (int i = 0; i < 12; ++i) GameEvents::OnLandPart.Invoke(Ingredient::Bread);
    EndGame(12);
    engine.Frame();
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->savedQuestData.size(), 3u);
    // One game played, the target of 10 reached by a score of 12, and 12 landings. The first two
    // values exist only after OnGameEnd, so they prove the stored write came later than that
    // event.
    EXPECT_EQ(stored->savedQuestData[0].progress, 1);
    EXPECT_EQ(stored->savedQuestData[1].progress, 10);
    EXPECT_EQ(stored->savedQuestData[2].progress, 12);
}

TEST_F(QuestManagerTest, EachClaimWritesTheListAndClaimQuestsClaimsEveryCompletedOne) {
    auto coins = Coins();
    // No landings are raised in this test, so B, which is never completed by hand, stays unclaimed
    // and its 20 coins are never paid: 10 from A and 30 from C make 40.
    auto a = Make<StackPartsQuest>("A", 1, coins, 10), b = Make<StackPartsQuest>("B", 9, coins, 20),
         c = Make<StackPartsQuest>("C", 1, coins, 30);
    for (const auto& q : {a, b, c}) list->Add(q);
    engine::Engine engine;
    QuestManager* manager = AddManager(engine, list);
    a->Complete();
    ASSERT_TRUE(a->Claim());
    // Read with no engine frame in between, so the claim itself must already have written the
    // list.
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->savedQuestData[0].claimed);

    c->Complete();
    manager->ClaimQuests();
    manager->ClaimQuests();  // nothing more to pay
    EXPECT_EQ(coins->count, 40);
    EXPECT_FALSE(b->Claimed());
    stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->savedQuestData[2].claimed);
    EXPECT_FALSE(stored->savedQuestData[1].claimed);
}

TEST_F(QuestManagerTest, AClaimPaysOnceAndTheCoinsAndTheClaimSurviveARestart) {
    {
        // The block ends the first launch, engine included, before the second one starts, so what
        // the second finds has come through storage.
        wallet_test::Launch first;
        auto quest = Make<StackPartsQuest>("Paid", 2, first.coins, 40);
        list->Add(quest);
        AddManager(first.engine, list);
        first.engine.Frame();
        GameEvents::OnLandPart.Invoke(Ingredient::Meat);
        GameEvents::OnLandPart.Invoke(Ingredient::Meat);
        EXPECT_TRUE(quest->Claim());
        EXPECT_FALSE(quest->Claim());
        first.engine.Frame();
        first.engine.Frame();
        // The claim pays 40 once, on top of the 10 coins that were there before; a second payment
        // would give 90.
        EXPECT_EQ(first.coins->count, 50);
    }
    wallet_test::Launch second;
    second.engine.Frame();
    EXPECT_EQ(second.coins->count, 50);
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    // The quest record is read straight from the file, as the second launch is given no quest
    // manager.
    EXPECT_EQ(stored->savedQuestData[0], (Quest::SavedQuestData{"Paid", 2, true, ""}));
}
