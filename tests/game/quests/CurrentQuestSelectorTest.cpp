/*
 * Plays launches of the game against one save folder and checks which quests the selector
 * restores, keeps, replaces and writes back. A launch wakes the selector with a pool, a current
 * list and a set clock; it reads the saved record, matches its entries to the pool by name, and on
 * a new day drops the claimed quests before it fills the list up to three. State passes from one
 * launch to the next only through the saved file, while the clock, the time server client and the
 * random seed are global and are set or reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "QuestTesting.h"
#include "game/services/SaveTesting.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/TempDataFolder.h"
#include "game/quests/CurrentQuestSelector.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestRandom.h"
#include "game/services/ReceiveDateTime.h"
#include "platform/net/FakeNtpServer.h"
#include "platform/gamesservices/ScriptedSavedGamesClient.h"
#include "platform/net/NtpClient.h"

using namespace quests_test;
using engine::DateTime;
using engine::DateTimeKind;
using Velmora::LiveOps::ReceiveDateTime;
using Velmora::Quests::CurrentQuestSelector;
using Velmora::Quests::QuestManager;

namespace {
// The late time and the second day are only two minutes apart, yet they fall on different dates. A
// refresh therefore depends on the calendar date and not on 24 hours having passed.
const DateTime kDay1{2026, 12, 23, 9, 0, 0, DateTimeKind::Utc};
const DateTime kDay1Late{2026, 12, 23, 23, 59, 0, DateTimeKind::Utc};
const DateTime kDay2{2026, 12, 24, 0, 1, 0, DateTimeKind::Utc};

// One launch of the game: a fresh current list, the selector and the manager in a scene, the clock set.
struct Launch {
    // Declared before the engine, so it is destroyed after it and outlives the components that use
    // it.
    std::shared_ptr<SaveableQuestList> current = CurrentList();
    engine::Engine engine;
    CurrentQuestSelector* selector = nullptr;

    Launch(const std::shared_ptr<QuestList>& pool, DateTime now,
           const std::function<void(CurrentQuestSelector&)>& configure = {}) {
        // The selector needs the time to decide whether a new day has begun, so the clock is set
        // before the scene is built.
        ReceiveDateTime::SetDeviceClock(now);
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        engine::GameObject* o = scene.CreateObject("Quests");
        selector = o->AddComponent<CurrentQuestSelector>();
        selector->currentQuests = current;
        selector->availableQuests = pool;
        // Runs before the build ends, so a test can change the selector's settings before it
        // wakes.
        if (configure) configure(*selector);
        o->AddComponent<QuestManager>()->currentQuests = current;
        scene.EndBuild();
        engine.Frame();
    }
};

class CurrentQuestSelectorTest : public ::testing::Test {
protected:
    // A fixed seed makes the random picks repeat from run to run.
    void SetUp() override { Velmora::Quests::QuestRandom::Seed(5); }
    void TearDown() override {
        // Both settings are static and would otherwise leak into the next test.
        ReceiveDateTime::SetTimeServerClient(nullptr);
        ReceiveDateTime::SetDeviceClock(std::nullopt);
    }
    // Lives as long as the test, so two launches in one test see the same files, and another test
    // starts with none of them.
    engine::test::TempDataFolder folder;
    std::shared_ptr<QuestList> pool = Pool(5);
};

bool Distinct(const std::vector<std::string>& names) {
    // A set drops repeats, so the sizes agree only when there are none. An empty list counts as
    // distinct.
    return std::set<std::string>(names.begin(), names.end()).size() == names.size();
}

// Rewrites the stored record through the save service.
void Store(const SavedQuestsData& record) {
    Velmora::DataSaveLoad::SaveObject("current_quests.sav", record, true);
}
}  // namespace

TEST_F(CurrentQuestSelectorTest, AFirstLaunchPicksThreeDistinctQuestsAndWritesThem) {
    engine::LogCapture log;
    Launch first(pool, kDay1);
    const auto names = Names(*first.current);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(Distinct(names));
    for (const auto& name : names) EXPECT_TRUE(pool->Find(name)) << name;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE((*first.current)[i]->Initialised());
        // Compares pointers: progress made on a shared object would end up in the pool itself.
        EXPECT_NE((*first.current)[i], pool->Find((*first.current)[i]->name))
            << "a copy plays, not the pool's";
    }
    EXPECT_EQ(log.Count("Selecting 3 new quests"), 1);
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    // The sum comes down to the ticks of LastQuestUpdate, so the record must hold the same moment
    // as the list in memory, even if that is slightly later than kDay1.
    EXPECT_EQ(stored->lastQuestTime, kDay1.Ticks() + (first.current->LastQuestUpdate - kDay1).Ticks);
    EXPECT_EQ(DateTime(stored->lastQuestTime).Date(), kDay1.Date());
    EXPECT_EQ(stored->savedQuestData.size(), 3u);
}

TEST_F(CurrentQuestSelectorTest, TheSameDayRestoresProgressAndPicksNothing) {
    std::vector<std::string> names;
    {
        // The claim comes last because it writes the list; progress and completions made before it
        // go into the same record. The block then ends this launch before the next one begins.
        Launch first(pool, kDay1);
        names = Names(*first.current);
        (*first.current)[0]->ProgressQuest(2);
        (*first.current)[2]->Complete();
        (*first.current)[1]->Complete();
        (*first.current)[1]->Claim();  // the claim writes the list
    }
    // Capturing starts after the first launch, so its own selection line isn't counted.
    engine::LogCapture log;
    Launch again(pool, kDay1Late);
    EXPECT_EQ(Names(*again.current), names);
    EXPECT_EQ((*again.current)[0]->Progress(), 2);
    EXPECT_TRUE((*again.current)[2]->Completed());
    EXPECT_TRUE((*again.current)[2]->Claim()) << "completed before the restart, claimable after it";
    EXPECT_TRUE((*again.current)[1]->Claimed());
    EXPECT_TRUE((*again.current)[1]->Completed());
    EXPECT_FALSE(log.Contains("Selecting"));
}

TEST_F(CurrentQuestSelectorTest, ANewDayReplacesOnlyClaimedQuests) {
    std::vector<std::string> names;
    {
        Launch first(pool, kDay1);
        names = Names(*first.current);
        (*first.current)[0]->ProgressQuest(1);
        (*first.current)[2]->Complete();  // completed, not claimed: it stays
        (*first.current)[1]->Complete();
        (*first.current)[1]->Claim();
    }
    engine::LogCapture log;
    Launch next(pool, kDay2);
    const auto now = Names(*next.current);
    ASSERT_EQ(now.size(), 3u);
    // Kept quests close the gap in their old order: with the middle one claimed, the first and
    // third move to places 0 and 1, and the new pick is added at the end.
    EXPECT_EQ(now[0], names[0]);
    EXPECT_EQ(now[1], names[2]);
    EXPECT_NE(now[2], names[1]) << "not the claimed one again";
    EXPECT_TRUE(Distinct(now));
    EXPECT_EQ((*next.current)[0]->Progress(), 1);
    EXPECT_TRUE((*next.current)[1]->Completed());
    EXPECT_EQ(log.Count("Selecting 1 new quests"), 1);
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(DateTime(stored->lastQuestTime).Date(), kDay2.Date());
    EXPECT_EQ(stored->savedQuestData.size(), 3u);
}

TEST_F(CurrentQuestSelectorTest, ASmallPoolFillsTheListOnlyToItsSize) {
    // Without duplicates a pool of two can't fill three places, and the selection has to end there
    // instead of searching on.
    Launch first(Pool(2), kDay1);
    EXPECT_EQ(first.current->Count(), 2);
    EXPECT_TRUE(Distinct(Names(*first.current)));
}

TEST_F(CurrentQuestSelectorTest, WithDuplicatesAllowedClaimedQuestsStayAndTheListIsTopped) {
    auto one = Pool(1);
    const auto allow = [](CurrentQuestSelector& s) { s.allowDuplicateQuests = true; };
    {
        Launch first(one, kDay1, allow);
        // With a single quest in the pool, three places can only be filled by repeating it.
        EXPECT_EQ(Names(*first.current), (std::vector<std::string>{"Q0", "Q0", "Q0"}));
        (*first.current)[0]->Complete();
        (*first.current)[0]->Claim();
    }
    engine::LogCapture log;
    Launch next(one, kDay2, allow);
    // The claimed quest isn't removed in this mode, so the list already holds three and nothing is
    // left to select.
    EXPECT_EQ(next.current->Count(), 3);
    EXPECT_TRUE((*next.current)[0]->Claimed());
    EXPECT_EQ(log.Count("Selecting 0 new quests"), 1);
}

TEST_F(CurrentQuestSelectorTest, ASavedQuestThePoolNoLongerHasIsDroppedAndReplacedTheSameDay) {
    Store(SavedQuestsData{});
    SavedQuestsData record;
    // One entry has progress, one is missing from the pool and one is claimed, so each needs
    // different handling in the same load.
    record.savedQuestData = {{"Q1", 3, false, ""}, {"Retired", 2, false, ""}, {"Q4", 1, true, ""}};
    // The launch below is on the same date, so the gap left by the missing quest is filled without
    // counting as a daily refresh.
    record.lastQuestTime = kDay1.Ticks();
    Store(record);
    engine::LogCapture log;
    Launch again(pool, kDay1Late);
    const auto names = Names(*again.current);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Q1");
    EXPECT_EQ(names[1], "Q4");
    EXPECT_NE(names[2], "Retired");
    EXPECT_TRUE(Distinct(names));
    EXPECT_EQ((*again.current)[0]->Progress(), 3);
    EXPECT_TRUE((*again.current)[1]->Claimed()) << "a claimed quest waits for the next day";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Retired' is not in the pool"));
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->savedQuestData.size(), 3u);
    EXPECT_EQ(stored->lastQuestTime, kDay1.Ticks()) << "a top-up is no refresh";
}

TEST_F(CurrentQuestSelectorTest, AnUnreadableRecordGivesAFreshListAndIsKeptAside) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first three go through EncryptDecrypt so that they fail at the content: broken JSON, a
    // wrong structure, and a number where a name belongs. The last is raw bytes; its explicit
    // length keeps the zero byte from ending the string.
    const std::vector<Case> cases = {
        {"truncated",
         Velmora::DataSaveLoad::EncryptDecrypt(R"({"lastSaved": 0, "saveNumber": 1, "data": {"savedQ)")},
        {"wrong shape", Velmora::DataSaveLoad::EncryptDecrypt(
                            R"({"lastSaved": 0, "saveNumber": 1, "data": {"quests": [1, 2]}})")},
        {"entries of the wrong shape",
         Velmora::DataSaveLoad::EncryptDecrypt(
             R"({"lastSaved": 0, "saveNumber": 1, "data": {"savedQuestData": [{"name": 5}], "lastQuestTime": 0}})")},
        {"not text at all", std::string("\xff\x00\x13\x37", 4)},
    };
    for (const Case& c : cases) {
        // Emptied for each case, or the files left by the case before could satisfy the checks.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        {
            // The block closes the stream, so the bytes are on disk before the launch reads them.
            std::ofstream out(folder.Path() / "current_quests.sav", std::ios::binary);
            out << c.bytes;
        }
        Launch launch(pool, kDay1);
        EXPECT_EQ(launch.current->Count(), 3) << c.what;
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "current_quests.sav.unreadable")) << c.what;
        // A readable record now stands where the broken one was.
        EXPECT_TRUE(Stored()) << c.what;
    }
}

TEST_F(CurrentQuestSelectorTest, NetworkTimeDecidesTheDayWhenItArrives) {
    // The device clock says day 1 (the day stored); the time server says it is day 2 already.
    {
        // Leaves a record dated day 1 with one claimed quest, which must vanish if the server's
        // date is used.
        Launch first(pool, kDay1);
        (*first.current)[0]->Complete();
        (*first.current)[0]->Claim();
    }
    platform::test::FakeNtpServer server(
        [](const auto& r) { return platform::test::FakeNtpServer::Reply(r, kDay2); });
    ReceiveDateTime::SetTimeServerClient(std::make_shared<platform::NtpClient>(server.address()));
    ReceiveDateTime::SetDeviceClock(std::nullopt);
    // The scene is built by hand because the Launch constructor would set a fixed device clock
    // again.
    engine::Engine engine;
    auto current = CurrentList();
    engine::Scene& scene = engine.activeScene();
    scene.BeginBuild();
    auto* selector = scene.CreateObject("Quests")->AddComponent<CurrentQuestSelector>();
    selector->currentQuests = current;
    selector->availableQuests = pool;
    scene.EndBuild();
    engine.Frame();
    // Frames go on while the answer travels; the query's own budget bounds the wait.
    const auto giveUp =
        std::chrono::steady_clock::now() + ReceiveDateTime::kQueryBudget + std::chrono::seconds(2);
    // Ends as soon as the server's date shows up in the list, or at the deadline if it never does.
    // The short sleep leaves the reply time to arrive without spinning.
    while (current->LastQuestUpdate.Date() != kDay2.Date() && std::chrono::steady_clock::now() < giveUp) {
        engine.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(current->LastQuestUpdate, kDay2);
    EXPECT_FALSE((*current)[2]->Claimed());
    for (int i = 0; i < current->Count(); ++i) EXPECT_FALSE((*current)[i]->Claimed()) << i;
    // Many frames have run by now, but the time was asked for only once.
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(CurrentQuestSelectorTest, ASelectorGoneBeforeItsCloudReadAnswersIsLeftAlone) {
    // Signed in, the record is read from the cloud, which answers frames later; meanwhile the title (and its
    // selector) goes, as when Play is pressed at once.
    platform::test::ScriptedSavedGamesClient cloud;
    // The service is given a pointer to a local object, so the last line of the test takes it back
    // before that object goes.
    Velmora::DataSaveLoad::SetSavedGamesClient(&cloud);
    Velmora::test::SignedIn signedIn;
    engine::LogCapture log;
    {
        ReceiveDateTime::SetDeviceClock(kDay1);
        engine::Engine engine;
        // Held by the test and not only by the selector, so a late write to the list would still
        // be seen after the object is gone.
        auto current = CurrentList();
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        engine::GameObject* o = scene.CreateObject("Quests");
        auto* selector = o->AddComponent<CurrentQuestSelector>();
        selector->currentQuests = current;
        selector->availableQuests = pool;
        scene.EndBuild();
        engine.Frame();
        // Without a read in progress the rest of the test would prove nothing.
        ASSERT_TRUE(Velmora::DataSaveLoad::IsLoading()) << "the read is still on its way";
        engine::Destroy(o);
        // Runs the engine on after the object was destroyed, so the late answer has its chance to
        // do harm.
        Velmora::test::Settle(engine);
        EXPECT_EQ(current->Count(), 0) << "the answer reached the selector that was gone";
    }
    EXPECT_EQ(log.Count("new quests"), 0);
    Velmora::DataSaveLoad::SetSavedGamesClient(nullptr);
}
