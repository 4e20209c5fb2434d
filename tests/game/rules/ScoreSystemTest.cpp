/*
 * Drives ScoreSystem through the static callback lists it joins: a test fills the stack's entries,
 * announces a height and invokes the start or end list of the game. Results are read back from the
 * static counts, PlayerPrefs, the coin label, the ribbon objects and listeners on the hooks. The
 * counts are static and outlive a test, so the fixture zeroes them before it builds its scene.
 * Entries have to be set before a height is announced, because that announcement is the moment the
 * count is taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/CoinGrantHook.h"
#include "game/rules/LeaderboardHook.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/ScopedListener.h"
#include "game/rules/ScoreSystem.h"
#include "game/rules/Tracker.h"
#include "game/stacking/GameEvents.h"
#include "game/stacking/SandwichStack.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// A marker so tests can tell the ribbon from other objects.
class Ribbon : public engine::Behaviour {};

class ScoreSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScoreSystem::CurrentScore = 0;
        ScoreSystem::BonusScore = 0;
        engine::Scene& scene = engine.activeScene();
        modifiers = scene.CreateObject("Modifiers")->AddComponent<ModifiersManager>();

        // The stack's list is all the score reads; an inactive stack keeps its own rules out of the way.
        GameObject* stackObject = scene.CreateObject("Stack");
        // Comes before AddComponent, so the stack component is never added to an active object.
        stackObject->SetActive(false);
        stack = stackObject->AddComponent<SandwichStack>();
        // One entry is the bottom part alone, which stands for a count of 0.
        SetEntries(1);

        coinLabel = scene.CreateObject("CoinAmount")->AddComponent<engine::TextLabel>();
        score = scene.CreateObject("ScoreSystem")->AddComponent<ScoreSystem>();
        score->stack = stack;
        score->coinAmount = coinLabel;
        // What the template builds carries the Ribbon marker, and that marker is the only thing
        // Ribbons() looks for.
        score->RibbonPrefab = engine::Template("Ribbon", [](GameObject& o) { o.AddComponent<Ribbon>(); });
    }

    // The stack's entries: the bottom part and n - 1 landed parts.
    void SetEntries(int n) {
        // The list is replaced, not extended, so a call with a smaller n stands for parts that
        // fell off.
        stack->partsInStack.clear();
        for (int i = 0; i < n; ++i) {
            GameObject* part = stack->gameObject()->scene()->CreateObject("Part", stack->transform());
            stack->partsInStack.emplace_back(part->AddComponent<SandwichStackPart>());
        }
    }

    // The stack reaching a new best height of the game, as it announces it.
    void NewMaxHeight(float height) { SandwichStack::SetMaxHeightReached(height); }

    // Searches the whole scene and not just score->ribbon(), so a second ribbon made by mistake
    // would show up as a size above 1.
    std::vector<GameObject*> Ribbons() {
        std::vector<GameObject*> out;
        for (GameObject* o : engine.activeScene().AllObjects())
            if (o->GetComponent<Ribbon>()) out.push_back(o);
        return out;
    }

    // Declared before the engine, so the folder exists before the engine starts and is removed
    // only after the engine is gone.
    engine::test::TempDataFolder data;
    engine::Engine engine;
    SandwichStack* stack = nullptr;
    engine::TextLabel* coinLabel = nullptr;
    ScoreSystem* score = nullptr;
    ModifiersManager* modifiers = nullptr;
};

}  // namespace

TEST_F(ScoreSystemTest, CurrentScoreFollowsThePartCountOnEachNewHeight) {
    std::vector<std::string> order;
    ScopedListener<> change(ScoreSystem::OnScoreChange, [&] { order.push_back("OnScoreChange"); });
    ScopedListener<int> update(GameEvents::OnScoreUpdate,
                               [&](int s) { order.push_back("OnScoreUpdate " + std::to_string(s)); });

    // Four entries are the bottom part and three landed ones, so the count becomes 3.
    SetEntries(4);
    NewMaxHeight(1.5f);
    EXPECT_EQ(ScoreSystem::CurrentScore, 3);

    SetEntries(3);  // a part fell off; the count follows only at the next new height
    EXPECT_EQ(ScoreSystem::CurrentScore, 3);
    NewMaxHeight(1.6f);
    EXPECT_EQ(ScoreSystem::CurrentScore, 2);

    // OnScoreChange comes before OnScoreUpdate each time, and a falling count (3 to 2) raises the
    // pair just as a rising one does. The list holds nothing from the SetEntries calls.
    EXPECT_EQ(order, (std::vector<std::string>{"OnScoreChange", "OnScoreUpdate 3", "OnScoreChange",
                                               "OnScoreUpdate 2"}));
}

TEST_F(ScoreSystemTest, AnUnchangedCountRaisesNothing) {
    int changes = 0;
    ScopedListener<> change(ScoreSystem::OnScoreChange, [&] { ++changes; });
    // Set to what three entries will give, 3 - 1 = 2. The listener has already joined, so the test
    // also shows that a plain write to the count raises nothing.
    ScoreSystem::CurrentScore = 2;
    SetEntries(3);
    NewMaxHeight(2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ScoreSystem::CurrentScore, 2);
}

TEST_F(ScoreSystemTest, GameScoreIsMaxHeightTimesHundredTimesTheMultiplier) {
    std::vector<float> submitted;
    ScopedListener<float> submission(ScoreSystem::OnScoreSubmission,
                                     [&](float s) { submitted.push_back(s); });
    NewMaxHeight(2.5f);

    Tracker::GameEndDelegate.Invoke();
    ASSERT_EQ(submitted.size(), 1u);
    // With no modifier on, the multiplier is 1: 2.5 * 100 * 1 = 250.
    EXPECT_FLOAT_EQ(submitted[0], 250);

    // Each modifier adds its share to a base of 1, so the second game gives 10 * 100 * 2.9 = 2900.
    // The sum is made of floats that are not exact, hence the tolerance below.
    for (GameplayModifiers m : kAllGameplayModifiers) modifiers->SetModifier(m, true);  // 2.9
    NewMaxHeight(10);
    Tracker::GameEndDelegate.Invoke();
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_NEAR(submitted[1], 2900, 0.01f);
}

TEST_F(ScoreSystemTest, BestScoreIsStoredOnlyWhenBeaten) {
    const float height = 1.25f;
    const float gameScore = height * 100;
    struct Case {
        bool stored;
        float bestAbove;  // stored best minus this game's score
        bool beaten;
    };
    // This game scores 125. It is stored when there is no best yet or the best is 75; a tie at 125
    // and a best of 175 both leave the stored values alone.
    for (const Case c :
         {Case{false, 0, true}, Case{true, -50, true}, Case{true, 0, false}, Case{true, 50, false}}) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.bestAbove);
        // The end of a game may write a new best, so each case starts from empty prefs.
        PlayerPrefs::DeleteAll();
        const float best = gameScore + c.bestAbove;
        if (c.stored) {
            PlayerPrefs::SetFloat(ScoreSystem::highscoreSaveReference, best);
            // Differs from this game's 1.25, so a kept height can be told from an overwritten one.
            PlayerPrefs::SetFloat(ScoreSystem::highscoreHeightSaveReference, 0.5f);
        }
        NewMaxHeight(height);

        Tracker::GameEndDelegate.Invoke();

        // Read by literal key although the setup writes through the constants: a renamed key would
        // lose the bests players have already saved, and it fails here.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LocalPlayerHighScore"), c.beaten ? gameScore : best);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LocalPlayerHighScoreHeight"), c.beaten ? height : 0.5f);
    }
}

TEST_F(ScoreSystemTest, EndOfGameCoinsArePaidAndShown) {
    struct Case {
        float height;
        int base;  // height / 3, halves to even
    };
    // 7.5 / 3 = 2.5 and 4.5 / 3 = 1.5 both round to 2, while 1.5 / 3 = 0.5 rounds to 0. Rounding
    // halves up would give 3, 2 and 1, so the first and third cases tell the two rules apart.
    for (const Case c : {Case{7.5f, 2}, Case{4.5f, 2}, Case{1.5f, 0}, Case{9, 3}}) {
        SCOPED_TRACE(c.height);
        std::set<int> extras;
        // The seeds are fixed, so the draws repeat from run to run, and 200 of them are plenty for
        // each of the six possible extras to turn up.
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            std::vector<int> paid;
            // Joined anew for each seed, so paid holds the payment of one game and its size shows
            // that coins are granted once.
            ScopedListener<int> grant(CoinGrantHook::AddCurency, [&](int coins) { paid.push_back(coins); });
            engine::Random::InitState(seed);
            NewMaxHeight(c.height);

            Tracker::GameEndDelegate.Invoke();

            ASSERT_EQ(paid.size(), 1u);
            extras.insert(paid[0] - c.base);
            EXPECT_EQ(coinLabel->text, std::to_string(paid[0]) + "x");
        }
        // Comparing the whole set catches both an extra that never comes up and one outside 2 to
        // 7.
        EXPECT_EQ(extras, (std::set<int>{2, 3, 4, 5, 6, 7}));
    }
}

TEST_F(ScoreSystemTest, SubmitsTheRoundedScoreToTheLeaderboard) {
    struct Case {
        float height;
        int64_t submitted;
    };
    // 112.5 goes down to 112 and 37.5 up to 38, so halves go to the even number. These heights are
    // exact in binary, which keeps the halves exact too. A game of height 0 still submits its 0.
    for (const Case c : {Case{1.125f, 112}, Case{0.375f, 38}, Case{2.5f, 250}, Case{0, 0}}) {
        SCOPED_TRACE(c.height);
        std::vector<int64_t> scores;
        ScopedListener<int64_t> leaderboard(LeaderboardHook::SubmitScore,
                                            [&](int64_t s) { scores.push_back(s); });
        NewMaxHeight(c.height);
        Tracker::GameEndDelegate.Invoke();
        EXPECT_EQ(scores, std::vector<int64_t>{c.submitted});
    }
}

TEST_F(ScoreSystemTest, RibbonWaitsForAStoredBestScore) {
    // No best has been saved in this test's data folder, so the start of a game has no height to
    // mark.
    Tracker::GameStartDelegate.Invoke();
    EXPECT_TRUE(Ribbons().empty());
    EXPECT_EQ(score->ribbon(), nullptr);
}

TEST_F(ScoreSystemTest, RibbonStandsAtTheHeightOfTheBestGame) {
    // A best game of height 4 with a multiplier of 1.5: the ribbon marks the height, not the score.
    modifiers->SetModifier(GameplayModifiers::Hardcore, true);  // 1.5
    NewMaxHeight(4);
    Tracker::GameEndDelegate.Invoke();
    // 4 * 100 * 1.5 = 600. A ribbon placed from the score would stand at 6, so the 4 expected
    // below can only come from the stored height.
    ASSERT_FLOAT_EQ(PlayerPrefs::GetFloat("LocalPlayerHighScore"), 600);

    Tracker::GameStartDelegate.Invoke();
    auto ribbons = Ribbons();
    ASSERT_EQ(ribbons.size(), 1u);
    EXPECT_EQ(ribbons[0]->transform()->position(), (engine::Vector3{0, 4, 0}));

    // Passed and hidden in that game, it comes back for the next one.
    ribbons[0]->SetActive(false);
    Tracker::GameStartDelegate.Invoke();
    // Still one ribbon, and the same object is active again: the start of a game reuses the ribbon
    // it has instead of making another.
    EXPECT_EQ(Ribbons().size(), 1u);
    EXPECT_TRUE(ribbons[0]->activeSelf());
}

TEST_F(ScoreSystemTest, RibbonReadsAnOlderBestScoreAsAHeight) {
    // Only the score is stored, without a height beside it, so the ribbon falls back to score /
    // 100: 350 gives 3.5.
    PlayerPrefs::SetFloat("LocalPlayerHighScore", 350);
    Tracker::GameStartDelegate.Invoke();
    ASSERT_NE(score->ribbon(), nullptr);
    EXPECT_EQ(score->ribbon()->transform()->position(), (engine::Vector3{0, 3.5f, 0}));
}

TEST_F(ScoreSystemTest, LeavesTheGameListsWhenDisabled) {
    std::vector<float> submitted;
    ScopedListener<float> submission(ScoreSystem::OnScoreSubmission,
                                     [&](float s) { submitted.push_back(s); });
    // Disabling has to leave both the height list and the end list. If the first were kept, five
    // entries would make the count 4; if the second were, a score would be submitted.
    score->SetEnabled(false);
    SetEntries(5);
    NewMaxHeight(3);
    Tracker::GameEndDelegate.Invoke();
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(ScoreSystem::CurrentScore, 0);
}

TEST_F(ScoreSystemTest, ASecondScoreSystemRemovesItsObject) {
    // A Ref turns false once its object is destroyed, which a plain pointer could not show. The
    // check waits for a frame so that the removal has been carried out.
    engine::Ref<GameObject> second = engine.activeScene().CreateObject("SecondScore");
    second->AddComponent<ScoreSystem>();
    engine.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(ScoreSystem::Instance.get(), score);
}

TEST_F(ScoreSystemTest, BonusScoreAddsUpAndReturnsThePartCount) {
    ScoreSystem::CurrentScore = 6;
    // The return value is the part count, which the bonus leaves at 6; the bonus itself is kept
    // apart and grows to 10 + 5 = 15.
    EXPECT_EQ(ScoreSystem::AddBonusScore(10), 6);
    EXPECT_EQ(ScoreSystem::AddBonusScore(5), 6);
    EXPECT_EQ(ScoreSystem::BonusScore, 15);
}

TEST_F(ScoreSystemTest, EachGameStartsItsPartCountAtZero) {
    struct Case {
        int lastGamesCount;
        int changesRaised;
    };
    // The middle case is the telling one: the first landing also makes a count of 1, so without
    // the reset it would look unchanged and raise nothing. From 0 there is nothing to reset, so no
    // change is raised.
    const Case cases[] = {{7, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        std::vector<int> updates;
        ScopedListener<int> update(GameEvents::OnScoreUpdate, [&](int s) { updates.push_back(s); });
        int changes = 0;
        ScopedListener<> change(ScoreSystem::OnScoreChange, [&] { ++changes; });
        ScoreSystem::CurrentScore = c.lastGamesCount;

        Tracker::GameStartDelegate.Invoke();
        EXPECT_EQ(ScoreSystem::CurrentScore, 0) << "after a game that ended at " << c.lastGamesCount;
        EXPECT_EQ(changes, c.changesRaised) << c.lastGamesCount;

        // The first landing of the new game shows, whatever the last game ended at.
        SetEntries(2);
        NewMaxHeight(static_cast<float>(c.lastGamesCount + 1));
        EXPECT_EQ(ScoreSystem::CurrentScore, 1) << c.lastGamesCount;
        ASSERT_FALSE(updates.empty());
        EXPECT_EQ(updates.back(), 1) << c.lastGamesCount;
    }
}
