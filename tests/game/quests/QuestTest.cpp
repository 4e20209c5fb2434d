/*
 * Exercises single quests without a manager: counting, completing, claiming, resetting, saving,
 * loading, copying and filling in descriptions. A quest hears game events between Enable and
 * Disable, and its progress leads to completion, which in turn allows one claim. The game events
 * are global, so a quest left listening would also react to events raised by later tests; the
 * tests therefore disable or destroy their quests. EventCounts is often attached after the setup
 * steps, so that it counts just the step being checked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QuestTesting.h"
#include "engine/core/Log.h"
#include "game/quests/QuestRandom.h"
#include "game/stacking/GameEvents.h"

using namespace quests_test;
using Ingredient = SandwichStackPart::IngredientType;

TEST(Quest, AStackPartsQuestCountsLandingsAndStopsAtItsTarget) {
    auto quest = Make<StackPartsQuest>("Stack3", 3);
    EventCounts events(*quest);
    quest->Enable();
    for (int landing = 1; landing <= 3; ++landing) {
        GameEvents::OnLandPart.Invoke(Ingredient::Bread);
        EXPECT_EQ(quest->Progress(), landing);
        EXPECT_EQ(quest->Completed(), landing == 3);
    }
    EXPECT_EQ(events.changes, 4);  // one per landing, and one more from the completion
    EXPECT_EQ(events.completions, 1);
    // A landing beyond the target is ignored entirely: progress stays at 3 and no change is
    // announced.
    GameEvents::OnLandPart.Invoke(Ingredient::Bread);
    EXPECT_EQ(quest->Progress(), 3);
    EXPECT_EQ(events.changes, 4);
    quest->Disable();
    // The event is shared by the whole program, so this holds only if no other listener is left on
    // it, from this test or an earlier one.
    EXPECT_FALSE(GameEvents::OnLandPart.HasListeners());
}

TEST(Quest, AScoreQuestCompletesOnlyWhenAGameReachesItsTarget) {
    struct Case {
        std::vector<int> scores;
        int progress;
        bool completed;
    };
    // Progress is not a running best: a game of 499 leaves it at 0. Reaching the target sets it to
    // the target and not to the score, so 10, 499, 9000 ends at 500.
    for (const Case& c : {Case{{499}, 0, false}, Case{{500}, 500, true}, Case{{10, 499, 9000}, 500, true},
                          Case{{}, 0, false}}) {
        auto quest = Make<ReachScoreQuest>("Score500", 500);
        quest->Enable();
        for (const int score : c.scores) GameEvents::OnGameEnd.Invoke(score);
        quest->Disable();
        EXPECT_EQ(quest->Progress(), c.progress) << c.scores.size();
        EXPECT_EQ(quest->Completed(), c.completed) << c.scores.size();
    }
}

TEST(Quest, APlayGamesQuestCountsGamesAndKeepsReportingAfterItsTarget) {
    auto quest = Make<PlayGamesQuest>("Play2", 2);
    EventCounts events(*quest);
    quest->Enable();
    // The scores 0, 7, 14 and 21 do not matter, just the number of games. Games three and four
    // leave progress at 2 but still announce a change, unlike landings on a finished stack-parts
    // quest.
    for (int game = 0; game < 4; ++game) GameEvents::OnGameEnd.Invoke(game * 7);
    quest->Disable();
    EXPECT_EQ(quest->Progress(), 2);
    EXPECT_TRUE(quest->Completed());
    EXPECT_EQ(events.completions, 1);
    EXPECT_EQ(events.changes, 5);  // one per game, one from the completion
}

TEST(Quest, AnIngredientQuestCountsOnlyItsIngredient) {
    auto quest = Make<StackIngredientQuest>("Tomatoes", 2);
    quest->ingredientType = Ingredient::Tomato;
    quest->Enable();
    // Three of the six landings are tomatoes. The last comes after the target of 2 and must not
    // raise progress to 3.
    for (const Ingredient type : {Ingredient::Bread, Ingredient::Tomato, Ingredient::Cheese, Ingredient::None,
                                  Ingredient::Tomato, Ingredient::Tomato})
        GameEvents::OnLandPart.Invoke(type);
    quest->Disable();
    EXPECT_EQ(quest->Progress(), 2);
    EXPECT_TRUE(quest->Completed());
}

TEST(Quest, EnablingTwiceListensOnce) {
    auto quest = Make<StackPartsQuest>("Stack9", 9);
    quest->Enable();
    // A second subscription would make the single landing count as 2.
    quest->Enable();
    GameEvents::OnLandPart.Invoke(Ingredient::Egg);
    quest->Disable();
    EXPECT_EQ(quest->Progress(), 1);
}

TEST(Quest, AQuestDestroyedWhileListeningLeavesTheList) {
    {
        // The block drops the last owner while the quest is still enabled, so its destruction has
        // to unsubscribe it. A handler left behind would point at a dead quest.
        auto quest = Make<StackPartsQuest>("Gone", 9);
        quest->Enable();
    }
    EXPECT_FALSE(GameEvents::OnLandPart.HasListeners());
}

TEST(Quest, ClaimingPaysOnceAndOnlyACompletedQuest) {
    auto coins = Coins(5);
    // The balance starts at 5, so one payment of 40 gives 45 and a double payment would give 85.
    auto quest = Make<StackPartsQuest>("Stack2", 2, coins, 40);
    EventCounts events(*quest);
    int rewards = 0;
    quest->onReward.AddListener([&] { ++rewards; });

    EXPECT_FALSE(quest->Claim()) << "in progress";
    quest->ProgressQuest(2);
    ASSERT_TRUE(quest->Completed());
    // Taken after the progress and completion events, so the later check measures what the claim
    // alone adds.
    const int changesBeforeClaim = events.changes;
    // Two quick taps on the claim button.
    EXPECT_TRUE(quest->Claim());
    EXPECT_FALSE(quest->Claim());
    EXPECT_TRUE(quest->Claimed());
    EXPECT_EQ(coins->count, 45);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events.claims, 1);
    EXPECT_EQ(events.changes, changesBeforeClaim + 1);
    // A claimed quest neither completes again nor moves.
    quest->Complete();
    quest->ProgressQuest(5);
    EXPECT_EQ(quest->Progress(), 2);
    EXPECT_EQ(events.completions, 1);
}

TEST(Quest, AQuestWithoutARewardAssetStillFiresItsRewardEvent) {
    // Make leaves the reward null here. The claim must still succeed and fire onReward, so
    // listeners cannot take a reward asset for granted.
    auto quest = Make<ReachScoreQuest>("Free", 1);
    int rewards = 0;
    quest->onReward.AddListener([&] { ++rewards; });
    quest->Complete();
    EXPECT_TRUE(quest->Claim());
    EXPECT_EQ(rewards, 1);
}

TEST(Quest, ResetStartsAgainButKeepsInitialised) {
    auto quest = Make<StackPartsQuest>("Again", 2, Coins());
    quest->Initialise();
    quest->ProgressQuest(2);
    quest->Claim();
    // Attached after progress and claim, so the one expected change belongs to Reset.
    EventCounts events(*quest);
    quest->Reset();
    EXPECT_EQ(quest->Progress(), 0);
    EXPECT_FALSE(quest->Completed());
    EXPECT_FALSE(quest->Claimed());
    EXPECT_TRUE(quest->Initialised());
    EXPECT_EQ(events.changes, 1);
}

TEST(Quest, LoadingASavedStateRestoresItWithoutPayingOrAnnouncing) {
    struct Case {
        int32_t progress;
        bool claimed;
        bool completed;
    };
    // The saved entry has no completed field, so completion follows from progress against the
    // target of 5: 4 is unfinished, 5 and 9 are finished. The 9 is kept and not cut down to 5.
    for (const Case& c : {Case{0, false, false}, Case{4, false, false}, Case{5, false, true},
                          Case{9, false, true}, Case{5, true, true}}) {
        auto coins = Coins();
        auto quest = Make<StackPartsQuest>("Saved", 5, coins);
        EventCounts events(*quest);
        quest->LoadSavedQuest({"Saved", c.progress, c.claimed, ""});
        EXPECT_EQ(quest->Progress(), c.progress) << "taken as saved, above the target too";
        EXPECT_EQ(quest->Completed(), c.completed) << c.progress;
        EXPECT_EQ(quest->Claimed(), c.claimed);
        EXPECT_TRUE(quest->Initialised());
        EXPECT_EQ(events.changes, 1);
        // A restored quest may be completed or claimed already, yet neither event fires again and
        // no coins move; otherwise loading a save would repeat the reward.
        EXPECT_EQ(events.completions + events.claims, 0);
        EXPECT_EQ(coins->count, 0);
        EXPECT_EQ(quest->GetSavedQuest(), (Quest::SavedQuestData{"Saved", c.progress, c.claimed, ""}));
    }
}

TEST(Quest, ARandomIngredientIsARealOneSavedAsItsNumber) {
    std::set<Ingredient> seen;
    // A fixed seed makes the draws repeat on each run. With 200 even draws over eight ingredients,
    // missing one is practically impossible, so the final check on the set is stable.
    Velmora::Quests::QuestRandom::Seed(11);
    for (int pick = 0; pick < 200; ++pick) {
        auto quest = Make<StackIngredientQuest>("Any", 5);
        quest->randomizeType = true;
        quest->Initialise();
        const auto number = static_cast<int>(quest->ingredientType);
        // The real ingredients are numbered 1 to 8, and the same number, as text, is what gets
        // saved.
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 8);
        seen.insert(quest->ingredientType);
        EXPECT_EQ(quest->GetSaveData(), std::to_string(number));

        auto restored = Make<StackIngredientQuest>("Any", 5);
        // The flag is set before loading because a quest with a fixed ingredient ignores saved
        // ingredient data.
        restored->randomizeType = true;
        restored->LoadSavedQuest(quest->GetSavedQuest());
        EXPECT_EQ(restored->ingredientType, quest->ingredientType);
    }
    EXPECT_EQ(seen.size(), 8u) << "every real ingredient can come up";
}

TEST(Quest, AnAuthoredIngredientStaysAndSavesNothing) {
    auto quest = Make<StackIngredientQuest>("Cheese", 5);
    quest->ingredientType = Ingredient::Cheese;
    quest->Initialise();
    EXPECT_EQ(quest->ingredientType, Ingredient::Cheese);
    EXPECT_EQ(quest->GetSaveData(), "");
    // With randomizeType left at its default the ingredient belongs to the authored quest, so save
    // data cannot replace it and loading is a no-op.
    quest->LoadSaveData("3");
    EXPECT_EQ(quest->ingredientType, Ingredient::Cheese);
}

TEST(Quest, ASavedIngredientThatIsNoIngredientKeepsTheCurrentOne) {
    // 0 and 9 lie just outside the range 1 to 8, "4x" starts with a number but does not end with
    // it, "Cheese" is a name where a number is expected, and the last value is too large for a
    // 32-bit int. Bad input warns and leaves Onion in place.
    for (const char* bad : {"", "0", "9", "-1", "4x", "Cheese", "99999999999"}) {
        auto quest = Make<StackIngredientQuest>("Any", 5);
        quest->randomizeType = true;
        quest->ingredientType = Ingredient::Onion;
        engine::LogCapture log;
        quest->LoadSaveData(bad);
        EXPECT_EQ(quest->ingredientType, Ingredient::Onion) << bad;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is no ingredient")) << bad;
    }
}

TEST(Quest, DescriptionsFillInTheNamedFields) {
    auto cheese = Make<StackIngredientQuest>("Cheese", 10, nullptr, 25);
    cheese->ingredientType = Ingredient::Cheese;
    cheese->randomizeType = false;
    auto parts = Make<StackPartsQuest>("Parts", 40, nullptr, 60);
    struct Case {
        // A reference, so the quests above must outlive the table; they are shared by several
        // cases, which each set their own description.
        const Quest& quest;
        const char* description;
        const char* expected;
    };
    // A placeholder is replaced by the value of the field it names: numbers as digits, the
    // ingredient by its name, a bool as True or False. A run that names no field of that quest
    // stays in the text, brackets included, so the stack-parts quest keeps "<ingredientType>".
    const std::vector<Case> cases = {
        {*cheese, "Stack <requiredAmount> parts of <ingredientType>!", "Stack 10 parts of Cheese!"},
        {*cheese, "<rewardQuantity> coins for <requiredAmount> <ingredientType> (<randomizeType>)",
         "25 coins for 10 Cheese (False)"},
        {*parts, "Stack <requiredAmount> parts", "Stack 40 parts"},
        {*parts, "<requiredAmount> and again <requiredAmount>", "40 and again 40"},
        {*parts, "No placeholders at all", "No placeholders at all"},
        {*parts, "Stack <ingredientType> parts", "Stack <ingredientType> parts"},  // no such field here
        {*parts, "a <b> c", "a <b> c"},
        {*parts, "<<requiredAmount>>", "<<requiredAmount>>"},  // the run names "<requiredAmount"
        {*parts, "<>", "<>"},
        {*parts, "<required\nAmount>", "<required\nAmount>"},
    };
    for (const Case& c : cases) {
        // Casting away const is allowed here, since Make created the quests as non-const objects.
        const_cast<Quest&>(c.quest).description = c.description;
        EXPECT_EQ(c.quest.GetDescription(), c.expected) << c.description;
    }
}

TEST(Quest, PlaceholdersAreTheShortestRunsBetweenAngleBrackets) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // A name runs from the first "<" to the nearest ">" and needs at least one character. So
    // "<<x>>" yields "<x", and in "<>x>" the first ">" becomes part of the name, giving ">x". A
    // line break inside the brackets prevents a match.
    for (const Case& c :
         {Case{"Stack <requiredAmount> of <ingredientType>", {"requiredAmount", "ingredientType"}},
          Case{"<a><b>", {"a", "b"}}, Case{"<<x>>", {"<x"}}, Case{"<>x>", {">x"}}, Case{"plain", {}},
          Case{"<open", {}}, Case{"a\n<b\nc>", {}}})
        EXPECT_EQ(Quest::Placeholders(c.text), c.names) << c.text;
}

TEST(Quest, ProgressTextsAndPercent) {
    auto quest = Make<StackPartsQuest>("Parts", 8);
    quest->ProgressQuest(2);
    EXPECT_EQ(quest->GetProgress(), "2");
    EXPECT_EQ(quest->GetProgressTotal(), "8");
    // 2 of 8 is 0.25, so the percent is a fraction from 0 to 1 here, not a number out of 100. The
    // later call adds 6 to the existing 2, reaching 8 of 8.
    EXPECT_FLOAT_EQ(quest->GetProgressPercent(), 0.25f);
    quest->ProgressQuest(6);
    EXPECT_FLOAT_EQ(quest->GetProgressPercent(), 1.0f);
}

TEST(Quest, ACopyCarriesTheAuthoredFieldsAndNothingElse) {
    auto coins = Coins();
    auto authored = Make<StackIngredientQuest>("Lettuce", 12, coins, 70);
    authored->icon = "quests/stack_ingredient";
    authored->ingredientType = Ingredient::Lettuce;
    authored->randomizeType = true;
    authored->ProgressQuest(3);
    // With randomizeType on, Initialise draws an ingredient, so the quest need not hold Lettuce
    // any more when it is cloned.
    authored->Initialise();
    authored->OnChangeEvent.Add([] {});

    // The cast fails if Clone returns a plain Quest or another kind, which would lose the
    // ingredient fields.
    const auto copy = std::dynamic_pointer_cast<StackIngredientQuest>(authored->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "Lettuce");
    EXPECT_EQ(copy->icon, authored->icon);
    EXPECT_EQ(copy->description, authored->description);
    EXPECT_EQ(copy->requiredAmount, 12);
    // The pointer itself is compared: original and copy share one reward asset, so both pay into
    // the same balance.
    EXPECT_EQ(copy->reward, coins);
    EXPECT_EQ(copy->rewardQuantity, 70);
    EXPECT_EQ(copy->randomizeType, true);
    EXPECT_EQ(copy->Progress(), 0);
    EXPECT_FALSE(copy->Initialised());
    // Listeners stay with the original; a copy that carried them would call back on behalf of
    // another quest.
    EXPECT_FALSE(copy->OnChangeEvent.HasListeners());
}

TEST(Quest, TheSavedEntryReadsStrictly) {
    const auto good = engine::Json::parse(R"({"name": "A", "progress": 3, "claimed": true, "data": "5"})");
    EXPECT_EQ(good.get<Quest::SavedQuestData>(), (Quest::SavedQuestData{"A", 3, true, "5"}));
    EXPECT_EQ(engine::Json(Quest::SavedQuestData{"A", 3, true, "5"}).dump(),
              R"({"name":"A","progress":3,"claimed":true,"data":"5"})");
    // No conversions are accepted. In turn: a missing field, a number as text, a number as the
    // name, a fraction, 1 for true, and a bare string instead of an object.
    for (const char* bad : {R"({"name": "A", "progress": 3, "claimed": true})",
                            R"({"name": "A", "progress": "3", "claimed": true, "data": ""})",
                            R"({"name": 7, "progress": 3, "claimed": true, "data": ""})",
                            R"({"name": "A", "progress": 3.5, "claimed": true, "data": ""})",
                            R"({"name": "A", "progress": 3, "claimed": 1, "data": ""})", R"("A")"})
        EXPECT_THROW(engine::Json::parse(bad).get<Quest::SavedQuestData>(), std::invalid_argument) << bad;
}
