/*
 * Checks how a quest list announces its changes, searches its entries and answers an index outside
 * it, and how a list turns into a saved JSON record and back. The event test runs from a table: a
 * fresh list gets two quests, then a recorder subscribes, one change runs, and both the recorded
 * lines and the remaining names are compared. The record test writes a list with a gap in it and
 * then feeds in malformed JSON that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestTesting.h"
#include "engine/core/Log.h"

using namespace quests_test;

namespace {
// Writes every event of a list as it comes, with the list's size at that moment.
struct EventLog {
    std::vector<std::string> lines;
    // The handlers keep this and the list by reference, so a log must stay where it was built and
    // the list must not change once the log is gone.
    explicit EventLog(QuestList& list) {
        list.OnAddQuest.Add([this, &list](std::shared_ptr<Quest> q) { Note("add " + q->name, list); });
        list.OnRemoveQuest.Add([this, &list](std::shared_ptr<Quest> q) { Note("remove " + q->name, list); });
        list.OnChange.Add([this, &list] { Note("change", list); });
    }
    void Note(const std::string& what, const QuestList& list) {
        lines.push_back(what + " @" + std::to_string(list.Count()));
    }
};
}  // namespace

TEST(QuestList, EveryChangeAnnouncesItselfInOrder) {
    auto a = Make<StackPartsQuest>("A", 1), b = Make<StackPartsQuest>("B", 1),
         c = Make<StackPartsQuest>("C", 1);
    struct Case {
        const char* what;
        std::function<void(QuestList&)> change;
        std::vector<std::string> events;
        std::vector<std::string> after;
    };
    // The size after the @ shows when an event fires. Adding C to two quests logs "add C @2" and
    // then "change @3", so the add event comes before the insertion. Clear logs both removals at
    // 2, so nothing has left the list until all are announced.
    const std::vector<Case> cases = {
        {"add", [&](QuestList& l) { l.Add(c); }, {"add C @2", "change @3"}, {"A", "B", "C"}},
        {"remove", [&](QuestList& l) { l.RemoveAt(0); }, {"remove A @2", "change @1"}, {"B"}},
        {"set", [&](QuestList& l) { l.Set(1, c); }, {"remove B @2", "add C @2", "change @2"}, {"A", "C"}},
        {"clear", [&](QuestList& l) { l.Clear(); }, {"remove A @2", "remove B @2", "change @0"}, {}},
        {"remove outside", [&](QuestList& l) { l.RemoveAt(2); }, {}, {"A", "B"}},
        {"set outside", [&](QuestList& l) { l.Set(-1, c); }, {}, {"A", "B"}},
    };
    for (const Case& k : cases) {
        QuestList list;
        list.Add(a);
        list.Add(b);
        // Subscribing after the two setup adds keeps their events out of the comparison.
        EventLog log(list);
        engine::LogCapture capture;
        k.change(list);
        EXPECT_EQ(log.lines, k.events) << k.what;
        EXPECT_EQ(Names(list), k.after) << k.what;
    }
}

TEST(QuestList, FindsByExactNameAndPredicate) {
    QuestList list;
    for (const char* name : {"Alpha", "alpha", "Beta", "Alpha"}) list.Add(Make<StackPartsQuest>(name, 1));
    // "Alpha" sits at 0 and 3, and the first one wins; "alpha" differs by case alone and is a
    // separate match.
    EXPECT_EQ(list.Find("Alpha"), list[0]);
    EXPECT_EQ(list.Find("alpha"), list[1]);
    EXPECT_EQ(list.Find("Gamma"), nullptr);
    EXPECT_EQ(list.FindIndex([](const auto& q) { return q->name == "Beta"; }), 2);
    EXPECT_EQ(list.FindIndex([](const auto&) { return false; }), -1);
}

TEST(QuestList, ReadingOutsideTheListIsAnErrorWithNoQuest) {
    QuestList list;
    list.Add(Make<StackPartsQuest>("Only", 1));
    // With one quest, -1 and 1 are the nearest indexes on either side of the valid 0.
    for (const int key : {-1, 1, 99}) {
        engine::LogCapture log;
        EXPECT_EQ(list[key], nullptr) << key;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "outside a list of 1")) << key;
    }
}

TEST(QuestList, AWalkSurvivesRemovalsDuringIt) {
    QuestList list;
    for (int i = 0; i < 5; ++i) list.Add(Make<StackPartsQuest>("Q" + std::to_string(i), 1));
    std::vector<std::string> walked;
    for (int i = 0; i < list.Count(); ++i) {
        walked.push_back(list[i]->name);
        // Removing Q0 at i == 1 shifts the rest down, so i == 2 reads Q3 and Q2 is skipped.
        // Count() is read again on each pass, which ends the walk at 4 instead of running past the
        // end.
        if (i == 1) list.RemoveAt(0);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Q0", "Q1", "Q3", "Q4"}));
}

TEST(SavedQuestsData, WritesEveryPresentQuestInOrderAndReadsStrictly) {
    SaveableQuestList list;
    list.Add(Make<StackPartsQuest>("A", 5));
    // An empty slot is left out of the record, so B is entry 1 there although it is entry 2 in the
    // list.
    list.Add(nullptr);
    list.Add(Make<PlayGamesQuest>("B", 3));
    list[0]->ProgressQuest(2);
    const SavedQuestsData record(list, 12345);
    EXPECT_EQ(engine::Json(record).dump(),
              R"({"savedQuestData":[{"name":"A","progress":2,"claimed":false,"data":""},)"
              R"({"name":"B","progress":0,"claimed":false,"data":""}],"lastQuestTime":12345})");
    EXPECT_EQ(engine::Json(record).get<SavedQuestsData>().savedQuestData, record.savedQuestData);

    // In turn: no time, no list, an object where the array belongs, an entry lacking fields, a
    // negative time, a time given as text, and an array at the top level.
    for (const char* bad : {R"({"savedQuestData": []})", R"({"lastQuestTime": 5})",
                            R"({"savedQuestData": {}, "lastQuestTime": 5})",
                            R"({"savedQuestData": [{"name": "A"}], "lastQuestTime": 5})",
                            R"({"savedQuestData": [], "lastQuestTime": -1})",
                            R"({"savedQuestData": [], "lastQuestTime": "5"})", "[]"})
        EXPECT_THROW(engine::Json::parse(bad).get<SavedQuestsData>(), std::invalid_argument) << bad;
}
