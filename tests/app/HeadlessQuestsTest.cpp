// The current quests in the headless result lines, across launches and days.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/GameProcess.h"
#include "engine/storage/DataFolder.h"
#include "game/quests/SavedQuestsData.h"
#include "game/services/DataSaveLoad.h"
#include "platform/net/FakeNtpServer.h"

using namespace app_test;
using platform::test::FakeNtpServer;
using Velmora::Quests::SavedQuestsData;

namespace {
// The first two moments share a UTC day although they are over 13 hours apart. The third comes
// only an hour after the second but falls on the next UTC day, so the tests depend on the date,
// not on the time passed.
constexpr const char* kDay1 = "2026-12-23T10:00:00Z";
constexpr const char* kDay1Evening = "2026-12-23T23:30:00Z";
constexpr const char* kDay2 = "2026-12-24T00:30:00Z";

// Keeps the order of the line, which the tests rely on when they compare quests by position.
std::vector<std::string> Names(const nlohmann::ordered_json& line) {
    std::vector<std::string> names;
    for (const auto& q : line["quests"]) names.push_back(q["name"].get<std::string>());
    return names;
}

// Marks the first stored quest claimed, as a claim in the Quests screen would, through the save service
// on the same data folder.
void ClaimFirstStoredQuest(const std::string& dataDir) {
    // The override is shared by the whole process, so the earlier one is remembered and put back
    // at the end for the tests that follow.
    const auto previous = engine::DataFolder::Override();
    engine::DataFolder::SetOverride(dataDir);
    std::optional<SavedQuestsData> stored;
    // The record arrives through a callback. If it is not called, stored stays empty and the check
    // below fails.
    Velmora::DataSaveLoad::ReadSavedObject<SavedQuestsData>(
        "current_quests.sav", [&](SavedQuestsData record) { stored = std::move(record); }, {}, true);
    ASSERT_TRUE(stored);
    stored->savedQuestData[0].claimed = true;
    Velmora::DataSaveLoad::SaveObject("current_quests.sav", *stored, true);
    engine::DataFolder::SetOverride(previous);
}
}  // namespace

TEST(HeadlessQuests, TheLineListsTheQuestsAsSavedAtTheGamesEnd) {
    TempDir dir;
    const auto run = Crumbtower("--headless --autoplay --seed 8 --now " + std::string(kDay1) +
                                " --data-dir " + (dir / "data"));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    const auto& quests = run.lines[0]["quests"];
    ASSERT_EQ(quests.size(), 3u);
    const auto names = Names(run.lines[0]);
    // A set drops duplicates, so a size of 3 means that no quest is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
    for (const auto& q : quests) {
        std::vector<std::string> keys;
        for (auto it = q.begin(); it != q.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"name", "progress", "target", "completed", "claimed"}));
        EXPECT_GE(q["progress"].get<int>(), 0);
        EXPECT_LE(q["progress"].get<int>(), q["target"].get<int>());
        // Checked in both directions: a quest is completed exactly when its progress has reached
        // the target, and the check above keeps progress from going past it.
        EXPECT_EQ(q["completed"].get<bool>(), q["progress"] == q["target"]);
        EXPECT_FALSE(q["claimed"].get<bool>());
    }
}

TEST(HeadlessQuests, ProgressCarriesOverAndOnlyANewUtcDayReplacesClaimedQuests) {
    TempDir dir;
    const std::string data = " --data-dir " + (dir / "data");
    const auto first = Crumbtower("--headless --autoplay --seed 8 --now " + std::string(kDay1) + data);
    ASSERT_EQ(first.lines.size(), 1u);
    const auto names = Names(first.lines[0]);

    // Another seed on the same day and folder: the quests must stay in the same places, and their
    // progress may grow but not fall.
    const auto second = Crumbtower("--headless --autoplay --seed 9 --now " + std::string(kDay1) + data);
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_EQ(Names(second.lines[0]), names);
    for (size_t i = 0; i < names.size(); ++i) {
        const auto& before = first.lines[0]["quests"][i];
        const auto& after = second.lines[0]["quests"][i];
        EXPECT_GE(after["progress"].get<int>(), before["progress"].get<int>()) << names[i];
        // Only one direction is checked, since the second game may well complete a quest that the
        // first left open.
        if (before["completed"].get<bool>()) {
            EXPECT_TRUE(after["completed"].get<bool>()) << names[i];
        }
    }

    // Done between two launches, so the next process loads the changed file. The first stored
    // quest is expected to be the first in the line.
    ClaimFirstStoredQuest(dir / "data");
    const auto sameDay =
        Crumbtower("--headless --autoplay --seed 10 --now " + std::string(kDay1Evening) + data);
    ASSERT_EQ(sameDay.lines.size(), 1u);
    EXPECT_EQ(Names(sameDay.lines[0]), names);
    EXPECT_TRUE(sameDay.lines[0]["quests"][0]["claimed"].get<bool>()) << "the same day keeps a claimed quest";

    const auto nextDay = Crumbtower("--headless --autoplay --seed 11 --now " + std::string(kDay2) + data);
    ASSERT_EQ(nextDay.lines.size(), 1u);
    const auto renewed = Names(nextDay.lines[0]);
    ASSERT_EQ(renewed.size(), 3u);
    // The claimed quest leaves, the other two move up and a new one joins at the end: A, B, C
    // becomes B, C, X, where X must not be A.
    EXPECT_EQ(renewed[0], names[1]);
    EXPECT_EQ(renewed[1], names[2]);
    EXPECT_NE(renewed[2], names[0]) << "the claimed quest is not picked again at once";
    for (const auto& q : nextDay.lines[0]["quests"]) EXPECT_FALSE(q["claimed"].get<bool>());
}

// A headless run decides its date before its first frame, so however late the time server answers (or with
// the same day set as the device clock), one seed plays the same game and counts the same quests.
TEST(HeadlessQuests, TheLineIsTheSameHoweverLateTheTimeServerAnswers) {
    const engine::DateTime day{2026, 12, 23, 10, 0, 0, 0, engine::DateTimeKind::Utc};
    struct Case {
        const char* label;
        int answerAfterMs;  // below 0: no time server, the device clock set to the same day
    };
    const Case cases[] = {{"at once", 0}, {"after 600 ms", 600}, {"device clock", -1}};
    std::optional<nlohmann::ordered_json> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int wait = c.answerAfterMs;
        // The server is started in the device clock case too, so that the request count can show
        // it was not asked. The negative wait is then unused, as the handler does not run.
        FakeNtpServer server([day, wait](const auto& request) {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            return FakeNtpServer::Reply(request, day);
        });
        // The first 19 characters reach to the seconds, as in 2026-12-23T10:00:00, and the Z marks
        // them as UTC. Either option also stops Crumbtower from adding its own fixed time, which
        // would set a different day.
        const std::string clock = wait < 0 ? " --now " + day.ToString().substr(0, 19) + "Z"
                                           : " --time-server 127.0.0.1:" + std::to_string(server.port());
        TempDir dir;
        const auto run = Crumbtower("--headless --autoplay --seed 8" + clock + " --data-dir " + (dir / "data"));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.lines.size(), 1u);
        ASSERT_EQ(run.lines[0]["quests"].size(), 3u);
        // One request is expected even when the answer takes 600 ms, so a slow reply must be
        // waited for and not asked for again.
        EXPECT_EQ(server.requests(), wait < 0 ? 0 : 1) << "asked once, at launch";
        // The first case becomes the reference for the other two. Whole lines are compared, which
        // works because every case starts with the same seed and an empty folder.
        if (!first) {
            first = run.lines[0];
        } else {
            EXPECT_EQ(run.lines[0], *first);
        }
    }
}
