/*
 * Checks that the quest widgets follow the quests they show. A display subscribes to the change
 * event of its quest and rewrites its labels, markers and button from the quest's state; the list
 * display keeps one row per visible quest and reacts to changes of the list; the badge lights up
 * while a completed quest in the list is unclaimed. The tests build the widgets with their fields
 * set, change the quests directly, and read back what the widgets show. Some results are visible
 * at once, while rows being freed and the badge are checked after a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuestTesting.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/quests/QuestClaimBadge.h"
#include "game/quests/QuestDisplay.h"
#include "game/quests/QuestListDisplay.h"
#include "game/quests/QuestRewardDisplay.h"
#include "game/stacking/GameEvents.h"

using namespace quests_test;
using engine::GameObject;
using engine::TextLabel;
using Velmora::Quests::QuestClaimBadge;
using Velmora::Quests::QuestDisplay;
using Velmora::Quests::QuestListDisplay;
using Velmora::Quests::QuestRewardDisplay;

namespace {
// Builds objects the way a scene builder does, so fields are set before the behaviours wake.
class QuestDisplaysTest : public ::testing::Test {
protected:
    template <class Build>
    void Built(Build build) {
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        build(scene);
        scene.EndBuild();
    }
    TextLabel* Label(engine::Scene& s, GameObject* parent, const char* name) {
        return s.CreateObject(name, parent->transform())->AddComponent<TextLabel>();
    }
    engine::Engine engine;
};

// A display object with a reward display on its root and a full quest display on an inactive child.
void BuildRow(GameObject& root) {
    // New children have to be created in the scene the row belongs to, and the row itself is the
    // only thing passed in.
    engine::Scene& s = *root.scene();
    auto* reward = root.AddComponent<QuestRewardDisplay>();
    reward->rewardCountDisplay = root.AddComponent<TextLabel>();
    GameObject* inner = s.CreateObject("Inner", root.transform());
    auto* display = inner->AddComponent<QuestDisplay>();
    display->descriptionText = s.CreateObject("Description", inner->transform())->AddComponent<TextLabel>();
    // The child starts inactive, so whoever fills the row has to look among inactive children as
    // well.
    inner->SetActive(false);
}

std::string Shown(GameObject* row) {
    // The argument true includes inactive children, without which the quest display of a row that
    // is still hidden wouldn't be found.
    const auto* display = row->GetComponentInChildren<QuestDisplay>(true);
    return display && display->CurrentQuest() ? display->CurrentQuest()->name : "(none)";
}
}  // namespace

TEST_F(QuestDisplaysTest, EveryElementShowsItsPartOfTheQuest) {
    auto coins = Coins();
    auto quest = Make<StackPartsQuest>("Parts", 40, coins, 60);
    // The placeholder in angle brackets is replaced by the required amount when shown, giving
    // "Stack 40 parts".
    quest->description = "Stack <requiredAmount> parts";
    quest->icon = "QuestStackParts";
    QuestDisplay* d = nullptr;
    Built([&](engine::Scene& s) {
        GameObject* o = s.CreateObject("Display");
        d = o->AddComponent<QuestDisplay>();
        d->descriptionText = Label(s, o, "Description");
        d->progressText = Label(s, o, "Progress");
        d->progressTotalText = Label(s, o, "Total");
        d->concatenatedProgressText = Label(s, o, "Both");
        d->rewardCountText = Label(s, o, "Reward");
        d->icon = s.CreateObject("Icon", o->transform())->AddComponent<engine::Image>();
        d->progressSlider = s.CreateObject("Bar", o->transform())->AddComponent<engine::Slider>();
        d->completedMarker = s.CreateObject("Completed", o->transform());
        d->claimedMarker = s.CreateObject("Claimed", o->transform());
        d->claimButton = s.CreateObject("Claim", o->transform())->AddComponent<engine::Button>();
    });
    d->SetQuest(quest);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* progress;
        float bar;
        bool completed, claimed, claimable;
    };
    // The steps run in order on one quest and build on each other: 10 of 40 fills a quarter of the
    // bar, and 30 more complete it.
    const std::vector<Step> steps = {
        {"fresh", [] {}, "0", 0, false, false, false},
        {"counting", [&] { quest->ProgressQuest(10); }, "10", 0.25f, false, false, false},
        {"completed", [&] { quest->ProgressQuest(30); }, "40", 1, true, false, true},
        {"claimed", [&] { d->ClaimQuest(); }, "40", 1, true, true, false},
        {"claimed again", [&] { d->ClaimQuest(); }, "40", 1, true, true, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(d->descriptionText->text, "Stack 40 parts") << step.what;
        EXPECT_EQ(d->progressText->text, step.progress) << step.what;
        EXPECT_EQ(d->progressTotalText->text, "40") << step.what;
        EXPECT_EQ(d->concatenatedProgressText->text, std::string(step.progress) + "/40") << step.what;
        EXPECT_EQ(d->rewardCountText->text, "60") << step.what;
        EXPECT_EQ(d->icon->picture, "QuestStackParts") << step.what;
        EXPECT_FLOAT_EQ(d->progressSlider->value(), step.bar) << step.what;
        EXPECT_EQ(d->completedMarker->activeSelf(), step.completed) << step.what;
        EXPECT_EQ(d->claimedMarker->activeSelf(), step.claimed) << step.what;
        // The button can be pressed only between completion and claim.
        EXPECT_EQ(d->claimButton->interactable, step.claimable) << step.what;
        // It disappears only once the reward is claimed; before completion it is visible but can't
        // be pressed.
        EXPECT_EQ(d->claimButton->gameObject()->activeSelf(), !step.claimed) << step.what;
    }
    EXPECT_EQ(coins->count, 60) << "two claims through the display pay once";
}

TEST_F(QuestDisplaysTest, OnlyTheCountShowsTwoOfFive) {
    auto quest = Make<StackPartsQuest>("Parts", 5);
    quest->ProgressQuest(2);
    QuestDisplay* d = nullptr;
    Built([&](engine::Scene& s) {
        GameObject* o = s.CreateObject("Display");
        d = o->AddComponent<QuestDisplay>();
        // Every other element stays unset, so this also shows that a display works with a single
        // label.
        d->concatenatedProgressText = Label(s, o, "Both");
    });
    d->SetQuest(quest);
    EXPECT_EQ(d->concatenatedProgressText->text, "2/5");
}

TEST_F(QuestDisplaysTest, AScoreQuestShowsNothingUntilItsScoreThenTheTarget) {
    auto quest = Make<ReachScoreQuest>("Score", 25);
    QuestDisplay* d = nullptr;
    Built([&](engine::Scene& s) {
        GameObject* o = s.CreateObject("Display");
        d = o->AddComponent<QuestDisplay>();
        d->progressText = Label(s, o, "Progress");
    });
    d->SetQuest(quest);
    // The quest hears the end of a game only while it is enabled.
    quest->Enable();
    // 24 is one short of the target and leaves the progress at 0. The 30 below passes it and shows
    // 25, the target and not the score.
    GameEvents::OnGameEnd.Invoke(24);
    EXPECT_EQ(d->progressText->text, "0");
    GameEvents::OnGameEnd.Invoke(30);
    EXPECT_EQ(d->progressText->text, "25");
    // The event is static and outlives this quest, so the quest must be taken off it before the
    // test ends.
    quest->Disable();
}

TEST_F(QuestDisplaysTest, ADisplayFollowsOneQuestOnce) {
    auto first = Make<StackPartsQuest>("First", 5), second = Make<StackPartsQuest>("Second", 5);
    QuestDisplay* d = nullptr;
    Built([&](engine::Scene& s) {
        GameObject* o = s.CreateObject("Display");
        d = o->AddComponent<QuestDisplay>();
        d->progressText = Label(s, o, "Progress");
    });
    d->SetQuest(first);
    // Setting the same quest twice must not subscribe twice, or each change would be handled
    // twice.
    d->SetQuest(first);
    EXPECT_EQ(first->OnChangeEvent.Count(), 1u);
    d->SetQuest(second);
    EXPECT_EQ(first->OnChangeEvent.Count(), 0u);
    EXPECT_EQ(second->OnChangeEvent.Count(), 1u);
    // The display has moved on, so progress on the quest it left must not reach the label.
    first->ProgressQuest(3);
    EXPECT_EQ(d->progressText->text, "0");
    // An inactive display gives up its subscription and takes it again, exactly once, when it is
    // switched back on.
    d->gameObject()->SetActive(false);
    EXPECT_EQ(second->OnChangeEvent.Count(), 0u);
    d->gameObject()->SetActive(true);
    EXPECT_EQ(second->OnChangeEvent.Count(), 1u);
    // Null is a valid argument: it lets go of the quest without following another.
    d->SetQuest(nullptr);
    EXPECT_EQ(second->OnChangeEvent.Count(), 0u);
}

TEST_F(QuestDisplaysTest, ARewardDisplayWaitsForAChangeOrAHandOver) {
    auto quest = Make<StackPartsQuest>("Parts", 5, nullptr, 35);
    QuestRewardDisplay* r = nullptr;
    Built([&](engine::Scene& s) {
        GameObject* o = s.CreateObject("Reward");
        r = o->AddComponent<QuestRewardDisplay>();
        // Assigned as a field, which writes nothing to the label; SetQuest, used further down,
        // updates it at once.
        r->quest = quest;
        r->rewardCountDisplay = o->AddComponent<TextLabel>();
        // A marker text, so the test can tell a label that was never written from one that shows a
        // count.
        r->rewardCountDisplay->text = "?";
    });
    EXPECT_EQ(r->rewardCountDisplay->text, "?");
    quest->ProgressQuest(1);
    EXPECT_EQ(r->rewardCountDisplay->text, "35");
    auto other = Make<StackPartsQuest>("Other", 5, nullptr, 70);
    r->SetQuest(other);
    EXPECT_EQ(r->rewardCountDisplay->text, "70");
}

TEST_F(QuestDisplaysTest, TheListDisplayReusesObjectsFromTheFrontAndDropsThemAtTheBack) {
    auto list = CurrentList();
    for (int i = 0; i < 5; ++i) list->Add(Make<StackPartsQuest>("Q" + std::to_string(i), 5));
    QuestListDisplay* display = nullptr;
    Built([&](engine::Scene& s) {
        display = s.CreateObject("List")->AddComponent<QuestListDisplay>();
        display->questList = list;
        display->questDisplayPrefab = engine::Template("Row", BuildRow);
    });
    // No frame has run yet: the rows are there as soon as the build ends.
    ASSERT_EQ(display->Displays().size(), 5u);
    // Plain pointers serve to check identity: the first two rows must still be the same objects
    // after the removals.
    const std::vector<GameObject*> before = {display->Displays()[0].get(), display->Displays()[1].get(),
                                             display->Displays()[2].get()};
    EXPECT_EQ(Shown(before[2]), "Q2");
    EXPECT_EQ(before[2]->GetComponent<QuestRewardDisplay>()->quest->name, "Q2");
    const auto third = display->Displays()[2];  // a handle: the object itself is freed below

    // Capturing starts here so that the five rows shown at first aren't counted.
    engine::LogCapture log;
    // Q0 to Q4 lose Q4, then Q0, then Q1, which leaves Q2 and Q3. The front rows take these over,
    // so the first row goes from Q0 to Q2.
    list->RemoveAt(4);
    list->RemoveAt(0);
    list->RemoveAt(0);
    // Dropped rows are checked after a frame has passed, which gives their destruction time to
    // happen.
    engine.Frame();
    ASSERT_EQ(display->Displays().size(), 2u);
    EXPECT_EQ(display->Displays()[0].get(), before[0]);
    EXPECT_EQ(display->Displays()[1].get(), before[1]);
    EXPECT_EQ(Shown(before[0]), "Q2");
    EXPECT_EQ(Shown(before[1]), "Q3");
    EXPECT_FALSE(third) << "the third object is gone";
    // Each removal shows every remaining quest again: four, then three, then two.
    EXPECT_EQ(log.Count("Displaying a quest"), 4 + 3 + 2);
}

TEST_F(QuestDisplaysTest, HiddenClaimedQuestsLeaveOnlyWhenTheListNextChanges) {
    auto list = CurrentList();
    for (int i = 0; i < 3; ++i) list->Add(Make<StackPartsQuest>("Q" + std::to_string(i), 1));
    QuestListDisplay* display = nullptr;
    Built([&](engine::Scene& s) {
        display = s.CreateObject("List")->AddComponent<QuestListDisplay>();
        display->questList = list;
        display->questDisplayPrefab = engine::Template("Row", BuildRow);
        display->displayClaimedQuests = false;
    });
    (*list)[1]->Complete();
    (*list)[1]->Claim();
    EXPECT_EQ(display->Displays().size(), 3u) << "a claim does not change the list";
    // Adding a quest makes the display go through the list again, and this time the claimed Q1 is
    // passed over. The count stays at three, so only the names below reveal the change.
    list->Add(Make<StackPartsQuest>("Q3", 1));
    engine.Frame();
    ASSERT_EQ(display->Displays().size(), 3u);
    EXPECT_EQ(Shown(display->Displays()[0].get()), "Q0");
    EXPECT_EQ(Shown(display->Displays()[1].get()), "Q2");
    EXPECT_EQ(Shown(display->Displays()[2].get()), "Q3");
}

TEST_F(QuestDisplaysTest, TheBadgeShowsWhileARewardWaits) {
    auto list = CurrentList();
    auto a = Make<StackPartsQuest>("A", 2), b = Make<StackPartsQuest>("B", 2);
    list->Add(a);
    list->Add(b);
    GameObject* mark = nullptr;
    Built([&](engine::Scene& s) {
        // The badge sits on the button and not on the marker, so hiding the marker doesn't switch
        // off the component that has to show it again.
        GameObject* button = s.CreateObject("QuestsButton");
        mark = s.CreateObject("Badge", button->transform());
        auto* badge = button->AddComponent<QuestClaimBadge>();
        badge->quests = list;
        badge->marker = mark;
    });
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    // Each step continues from the one before. At the last one B is still completed and unclaimed,
    // so the mark goes out only because B has left the list.
    for (const Step& step : std::vector<Step>{{"nothing done", [] {}, false},
                                              {"one completed", [&] { a->Complete(); }, true},
                                              {"claimed", [&] { a->Claim(); }, false},
                                              {"another completed", [&] { b->Complete(); }, true},
                                              {"list emptied", [&] { list->Clear(); }, false}}) {
        step.act();
        // The marker is read after a frame, so the badge may update either at once or during that
        // frame.
        engine.Frame();
        EXPECT_EQ(mark->activeSelf(), step.shown) << step.what;
    }
}
