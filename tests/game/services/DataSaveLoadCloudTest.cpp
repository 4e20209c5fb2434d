/*
 * Exercises the signed-in side of DataSaveLoad against a scripted saved-games client held in
 * memory. A test seeds the cloud map or the local folder, asks for a save, read or delete, and
 * lets the engine run frames until the answers have arrived. It then compares the callbacks, the
 * cloud record, the local file and the log. Results of cloud operations must not be checked before
 * those frames have run, because nothing is reported inside the call. The service holds the client
 * as static state, so the fixture installs it and takes it away again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SaveTesting.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/NestedJson.h"
#include "engine/storage/TempDataFolder.h"
#include "game/services/DataSaveLoad.h"
#include "platform/gamesservices/ScriptedSavedGamesClient.h"

namespace Velmora {
namespace {

using platform::SavedGameRequestStatus;
using test::FileBytes;
using test::Note;
using test::ReadNote;
using test::ReadResult;
using test::WriteBytes;

class DataSaveLoadCloudTest : public ::testing::Test {
protected:
    DataSaveLoadCloudTest() { DataSaveLoad::SetSavedGamesClient(&cloud); }
    ~DataSaveLoadCloudTest() override {
        // Operations still under way are run to their end first, while the client and the engine
        // they depend on exist. Only then is the client taken from the service.
        test::Settle(engine);
        DataSaveLoad::SetSavedGamesClient(nullptr);
    }

    std::filesystem::path File(const std::string& name) const { return folder.Path() / name; }

    // The lookup inserts an empty entry when the name is absent, and its empty data parses to a
    // null record. A check that a record is gone therefore has to count the name before calling
    // this.
    engine::Json CloudRecord(const std::string& name) {
        return engine::ParseJson(cloud.games[name].data).value_or(engine::Json());
    }

    // Replaces the data alone; metadata already stored under the name, such as the play time,
    // stays.
    void PutInCloud(const std::string& name, const std::string& data) { cloud.games[name].data = data; }

    // A local record as a player signed out would have left it; written plain, which the service reads.
    void PutLocal(const std::string& name, int64_t lastSaved, const Note& note) {
        engine::Json wrapper;
        wrapper["lastSaved"] = lastSaved;
        wrapper["saveNumber"] = 0;
        wrapper["data"] = note;
        // Goes straight to disk and not through SaveObject, so a test can choose lastSaved and
        // with it the winner of a conflict.
        WriteBytes(File(name), wrapper.dump(4));
    }

    static std::string CloudJson(int64_t lastSaved, uint32_t saveNumber, const Note& note) {
        engine::Json wrapper;
        wrapper["lastSaved"] = lastSaved;
        wrapper["saveNumber"] = saveNumber;
        wrapper["data"] = note;
        return wrapper.dump();
    }

    engine::test::TempDataFolder folder;
    engine::LogCapture log;
    platform::test::ScriptedSavedGamesClient cloud;
    test::SignedIn signedIn;
    engine::Engine engine;
};

TEST_F(DataSaveLoadCloudTest, SaveNumbersStartAtOneAndEachCommitAddsAMinuteOfPlay) {
    std::vector<bool> reports;
    DataSaveLoad::SaveObject("note.sav", Note{"first", 1}, false, [&](bool ok) { reports.push_back(ok); });
    EXPECT_TRUE(reports.empty()) << "a cloud save reports in a later frame";
    EXPECT_TRUE(DataSaveLoad::IsSaving());
    test::Settle(engine);
    EXPECT_EQ(reports, std::vector<bool>{true});
    // A cloud count begins at 1, because the first commit already adds one to an absent record; a
    // local count begins at 0.
    EXPECT_EQ(CloudRecord("note.sav")["saveNumber"], 1);
    EXPECT_EQ(cloud.games["note.sav"].metadata.totalTimePlayed.Ticks, engine::TimeSpan::TicksPerMinute);

    DataSaveLoad::SaveObject("note.sav", Note{"second", 2});
    test::Settle(engine);
    const std::string& stored = cloud.games["note.sav"].data;
    EXPECT_EQ(CloudRecord("note.sav")["saveNumber"], 2);
    EXPECT_EQ(CloudRecord("note.sav")["data"]["text"], "second");
    // The search for blanks works because neither the payload nor the member names contain a
    // space; a note with one in its text would fail here.
    EXPECT_EQ(stored.find_first_of("\n "), std::string::npos) << "compact JSON: " << stored;
    EXPECT_EQ(cloud.games["note.sav"].metadata.totalTimePlayed.Ticks, 2 * engine::TimeSpan::TicksPerMinute);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The time after the prefix varies from run to run.
    EXPECT_EQ(cloud.games["note.sav"].metadata.description.rfind("Saved at: ", 0), 0u);
    // A signed-in save that succeeds leaves no copy on the local drive.
    EXPECT_FALSE(std::filesystem::exists(File("note.sav")));
}

TEST_F(DataSaveLoadCloudTest, SavesAndReadsOfOneNameRunInTheOrderAsked) {
    // All three operations are asked for before a frame runs. A save takes its number from the
    // stored record, so two saves running side by side would both find none and both write 1. Run
    // in turn they write 1 and then 2, and the read finds "two".
    DataSaveLoad::SaveObject("note.sav", Note{"one", 1});
    DataSaveLoad::SaveObject("note.sav", Note{"two", 2});
    ReadResult result;
    ReadNote("note.sav", result);
    test::Settle(engine);
    EXPECT_EQ(result.note, (Note{"two", 2})) << "the read must see both saves asked for before it";
    EXPECT_EQ(CloudRecord("note.sav")["saveNumber"], 2) << "neither save may overwrite the other's count";
}

TEST_F(DataSaveLoadCloudTest, AReadAnswersInALaterFrameWithIsLoadingTrueInside) {
    PutInCloud("note.sav", CloudJson(10, 4, {"cloud", 5}));
    ReadResult result;
    // Starts false, so a callback that never runs fails the check as well.
    bool loadingInside = false;
    DataSaveLoad::ReadSavedObject<Note>("note.sav", [&](Note note) {
        loadingInside = DataSaveLoad::IsLoading();
        result.note = note;
    });
    EXPECT_FALSE(result.note) << "never inside the call";
    EXPECT_TRUE(DataSaveLoad::IsLoading());
    test::Settle(engine);
    EXPECT_EQ(result.note, (Note{"cloud", 5}));
    EXPECT_TRUE(loadingInside);
    EXPECT_TRUE(log.Contains("(Velmora/DataSaveLoad): Loaded JSON from Cloud (note.sav) - {"));
}

TEST_F(DataSaveLoadCloudTest, ABarePayloadInTheCloudIsReadAsTheRecord) {
    // No lastSaved, saveNumber or data member here: the note's own members stand at the top level.
    PutInCloud("note.sav", R"({"text": "bare", "number": 8})");
    ReadResult result;
    ReadNote("note.sav", result);
    test::Settle(engine);
    EXPECT_EQ(result.note, (Note{"bare", 8}));
}

TEST_F(DataSaveLoadCloudTest, ARecordNestedTooDeepReadsLikeOneThatIsNotJsonAndStaysAsItIs) {
    // The first record is the yardstick. The second is nested 100000 levels deep and has to end
    // the same way, without exhausting the stack.
    const std::string records[] = {"not json at all", engine::test::NestedJson(100000)};
    ReadResult results[2];
    for (int i = 0; i < 2; ++i) {
        PutInCloud("note.sav", records[i]);
        ReadNote("note.sav", results[i]);
        test::Settle(engine);
        EXPECT_EQ(cloud.games["note.sav"].data, records[i]);
    }
    // The two outcomes are compared with each other, not with fixed counts, so this holds whatever
    // a read of text that is not JSON reports.
    EXPECT_EQ(results[1].successes, results[0].successes);
    EXPECT_EQ(results[1].failures, results[0].failures);
    EXPECT_EQ(results[1].note, results[0].note);
}

TEST_F(DataSaveLoadCloudTest, AnEmptyRecordFailsWithTheErrorUnlessALocalRecordCanMoveUp) {
    struct Case {
        const char* what;
        std::optional<std::string> local;  // nullopt: no local file
        bool absorbed;
    };
    engine::Json wrapper;
    // Any valid wrapper will do: the cloud has no record to compete with, so the time and number
    // decide nothing.
    wrapper["lastSaved"] = 100;
    wrapper["saveNumber"] = 4;
    wrapper["data"] = Note{"played signed out", 1};
    for (const Case& c :
         {Case{"no local file", std::nullopt, false}, Case{"unreadable local file", "garbage", false},
          Case{"readable local file", wrapper.dump(4), true}}) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // Needed in each round, because the previous one leaves an entry behind, either a
        // committed record or the empty one its last lookup inserted.
        cloud.games.clear();
        std::filesystem::remove(File("note.sav"));
        if (c.local) WriteBytes(File("note.sav"), *c.local);
        ReadResult result;
        ReadNote("note.sav", result);
        test::Settle(engine);
        // The local record answers the read, is committed to the cloud, and its file goes away.
        // The player keeps what was saved before signing in.
        if (c.absorbed) {
            EXPECT_EQ(result.note, (Note{"played signed out", 1}));
            EXPECT_EQ(CloudRecord("note.sav")["data"]["text"], "played signed out");
            EXPECT_FALSE(std::filesystem::exists(File("note.sav")));
            continue;
        }
        EXPECT_EQ(result.failures, 1);
        EXPECT_EQ(result.successes, 0);
        // Nothing anywhere is the first sign-in, said as information; a damaged local file is an error.
        EXPECT_EQ(result.why, c.local ? ReadFailure::Damaged : ReadFailure::NoRecord);
        EXPECT_TRUE(log.Contains(c.local ? engine::LogLevel::Error : engine::LogLevel::Info,
                                 "(Velmora/DataSaveLoad): Read saved game error with exception: "));
        // With no cloud record to take its place, the damaged file is left under its own name. It
        // is set aside only when the cloud has a record to offer.
        if (c.local) {
            EXPECT_EQ(FileBytes(File("note.sav")), *c.local);
        }
        EXPECT_TRUE(cloud.games["note.sav"].data.empty()) << "nothing may be committed";
    }
}

TEST_F(DataSaveLoadCloudTest, AFailedOpenOrReadEndsInTheFailureCallback) {
    PutInCloud("note.sav", CloudJson(10, 1, {"cloud", 5}));
    // One status is queued per round and used up by the matching call, so in the second round the
    // open succeeds and the read is what fails.
    for (const bool failOpen : {true, false}) {
        SCOPED_TRACE(failOpen ? "open fails" : "read fails");
        (failOpen ? cloud.openStatuses : cloud.readStatuses).push_back(SavedGameRequestStatus::TimeoutError);
        ReadResult result;
        ReadNote("note.sav", result);
        test::Settle(engine);
        EXPECT_EQ(result.failures, 1);
        EXPECT_EQ(result.successes, 0);
        // Differs from NoRecord, so a caller can tell an unreachable cloud from a player who has
        // nothing stored.
        EXPECT_EQ(result.why, ReadFailure::Unreachable);
    }
}

// A report the client never delivers ends its operation as a failure after the time-out; the name is free
// for the next operation, and the answer arriving late changes nothing.
TEST_F(DataSaveLoadCloudTest, ALostReportEndsInAFailureAtTheTimeOutAndItsLateAnswerIsDropped) {
    // Turns seconds into frames at 60 frames to the second.
    const int framesToTimeOut = static_cast<int>(DataSaveLoad::kCloudTimeoutSeconds * 60);
    struct Case {
        const char* lostKind;
        bool save;
    };
    // A read can lose its open or its read. A save reads the stored record before it commits, so
    // it can lose any of three reports.
    for (const Case& c : {Case{"open", false}, Case{"read", false}, Case{"open", true}, Case{"read", true},
                          Case{"commit", true}}) {
        SCOPED_TRACE(std::string(c.save ? "save, lost " : "read, lost ") + c.lostKind);
        const std::string stored = CloudJson(10, 1, {"stored", 5});
        PutInCloud("note.sav", stored);
        // The loss covers one call: the read that follows the time-out uses the same kinds of call
        // and has to succeed.
        cloud.lost.insert(c.lostKind);
        ReadResult read;
        std::vector<bool> saved;
        if (c.save)
            DataSaveLoad::SaveObject("note.sav", Note{"late", 6}, false,
                                     [&](bool ok) { saved.push_back(ok); });
        else
            ReadNote("note.sav", read);

        // Stops ten frames short of the time-out, when nothing may have been reported. The 20
        // frames further down end ten frames past it, which leaves room for the few frames the
        // calls themselves take.
        engine.RunFrames(framesToTimeOut - 10);
        EXPECT_TRUE(DataSaveLoad::IsLoading() || DataSaveLoad::IsSaving()) << "ended before the time-out";
        EXPECT_EQ(read.failures + static_cast<int>(saved.size()), 0);
        engine.RunFrames(20);
        EXPECT_FALSE(DataSaveLoad::IsLoading() || DataSaveLoad::IsSaving());
        if (c.save) {
            EXPECT_EQ(saved, std::vector<bool>{false});
        } else {
            EXPECT_EQ(read.failures, 1);
            EXPECT_EQ(read.why, ReadFailure::Unreachable);
        }
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No answer from the cloud for note.sav"));

        ReadResult next;
        // A second operation on the same name can finish only if the timed-out one has let go of
        // it.
        ReadNote("note.sav", next);
        test::Settle(engine);
        ASSERT_EQ(next.successes, 1) << "the name is still held";
        const std::string afterNext = cloud.games["note.sav"].data;

        // The count shows whether a late answer wakes its operation. A late open, for example,
        // would otherwise go on to call read, and a late read in a save would go on to commit over
        // the newer state.
        const size_t callsBefore = cloud.calls.size();
        cloud.DeliverLost();
        engine.RunFrames(5);
        // The failure was reported once and must not be followed by a second report. In a save
        // case the read result was never handed to anyone, so it stays at 0.
        EXPECT_EQ(read.failures + read.successes, c.save ? 0 : 1);
        EXPECT_EQ(saved.size(), c.save ? 1u : 0u);
        EXPECT_EQ(cloud.calls.size(), callsBefore) << "a late answer carried its operation on";
        EXPECT_EQ(cloud.games["note.sav"].data, afterNext);
        log.Clear();
    }
}

TEST_F(DataSaveLoadCloudTest, ASaveThatCannotOpenReadOrCommitReportsFalse) {
    // Walks through the three calls a save makes and fails a different one each time; the calls
    // before it succeed.
    for (auto* script : {&cloud.openStatuses, &cloud.readStatuses, &cloud.commitStatuses}) {
        script->push_back(SavedGameRequestStatus::InternalError);
        std::vector<bool> reports;
        DataSaveLoad::SaveObject("note.sav", Note{"x", 1}, false, [&](bool ok) { reports.push_back(ok); });
        test::Settle(engine);
        EXPECT_EQ(reports, std::vector<bool>{false});
    }
    // A failed read must not pass for an empty record, or the save would commit over data it never
    // saw.
    EXPECT_TRUE(cloud.games["note.sav"].data.empty());
}

// A cloud read that finds a local file keeps the later-saved record, writes it to the cloud and retires the
// local file once the cloud holds it.
TEST_F(DataSaveLoadCloudTest, AConflictKeepsTheLaterRecordAndAbsorbsTheLocalFile) {
    struct Case {
        const char* what;
        int64_t localSaved;
        Note expected;
        const char* line;
    };
    // The cloud record is saved at 100. A local time of 100 is a tie and goes to the cloud, 50
    // loses, and 101 is the smallest value that wins.
    for (const Case& c : {Case{"equal times", 100, {"cloud", 2}, "Resolving conflict with remote file."},
                          Case{"cloud later", 50, {"cloud", 2}, "Resolving conflict with remote file."},
                          Case{"local later", 101, {"local", 1}, "Resolving conflict with local file."}}) {
        SCOPED_TRACE(c.what);
        // Two cases expect the same line, so without this the second could pass on what the first
        // one logged.
        log.Clear();
        PutInCloud("note.sav", CloudJson(100, 3, {"cloud", 2}));
        PutLocal("note.sav", c.localSaved, {"local", 1});
        ReadResult result;
        ReadNote("note.sav", result);
        test::Settle(engine);
        EXPECT_EQ(result.note, c.expected);
        EXPECT_TRUE(log.Contains("Conflict found between local and remote files. Resolving..."));
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(CloudRecord("note.sav")["data"]["text"], c.expected.text);
        // The number goes on from the cloud's 3 to 4 even when the local record wins, although
        // that one carries 0.
        EXPECT_EQ(CloudRecord("note.sav")["saveNumber"], 4);
        EXPECT_FALSE(std::filesystem::exists(File("note.sav")));
    }
}

TEST_F(DataSaveLoadCloudTest, AnUnreadableLocalFileLosesTheConflictAndIsSetAside) {
    PutInCloud("note.sav", CloudJson(100, 1, {"cloud", 2}));
    WriteBytes(File("note.sav"), "garbage");
    ReadResult result;
    ReadNote("note.sav", result);
    test::Settle(engine);
    // A file that cannot be read has no time to compare, so the cloud record wins. The bytes are
    // kept under another name.
    EXPECT_EQ(result.note, (Note{"cloud", 2}));
    EXPECT_FALSE(std::filesystem::exists(File("note.sav")));
    EXPECT_EQ(FileBytes(File("note.sav.unreadable")), "garbage");
}

TEST_F(DataSaveLoadCloudTest, TheLocalFileStaysWhenTheCommitOfTheChosenRecordFails) {
    PutInCloud("note.sav", CloudJson(100, 1, {"cloud", 2}));
    // Saved at 200 against 100, so the local record is chosen and has to be committed.
    PutLocal("note.sav", 200, {"local", 1});
    const std::string local = FileBytes(File("note.sav"));
    cloud.commitStatuses.push_back(SavedGameRequestStatus::InternalError);
    ReadResult result;
    ReadNote("note.sav", result);
    test::Settle(engine);
    // The reader still gets the chosen record, because a failed commit does not turn the read into
    // a failure.
    EXPECT_EQ(result.note, (Note{"local", 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "(Velmora/DataSaveLoad): Failed to save"));
    EXPECT_EQ(FileBytes(File("note.sav")), local) << "the only copy of the later record must survive";
    EXPECT_EQ(CloudRecord("note.sav")["data"]["text"], "cloud");
}

TEST_F(DataSaveLoadCloudTest, ALocalSaveMadeWhileTheChosenRecordIsOnItsWayIsKept) {
    PutInCloud("note.sav", CloudJson(100, 1, {"cloud", 2}));
    PutLocal("note.sav", 200, {"local", 1});
    // The callback saves a newer note to the local drive while the read that absorbs the old file
    // is still under way. Retiring the file by name alone would remove the newer note along with
    // the old one.
    DataSaveLoad::ReadSavedObject<Note>("note.sav", [](Note) {
        DataSaveLoad::SaveObject("note.sav", Note{"newer", 3}, true);
    });
    test::Settle(engine);
    ReadResult result;
    // Reads the local drive even though the player is signed in, since the newer note was never
    // sent to the cloud.
    ReadNote("note.sav", result, true);
    EXPECT_EQ(result.note, (Note{"newer", 3}));
}

TEST_F(DataSaveLoadCloudTest, DeleteSignedInRemovesTheCloudRecordOnly) {
    PutInCloud("note.sav", CloudJson(1, 1, {"cloud", 1}));
    PutLocal("note.sav", 1, {"local", 1});
    DataSaveLoad::DeleteSaveData("note.sav");
    test::Settle(engine);
    engine.Frame();
    // Counts the name and does not index it, because indexing would create the entry it looks for.
    EXPECT_EQ(cloud.games.count("note.sav"), 0u);
    EXPECT_TRUE(std::filesystem::exists(File("note.sav")));

    // Signed out, the same call takes the other branch: the local file is gone as soon as it
    // returns, with no frames run, and the cloud record stays.
    SocialIntegration::SetSignedIn(false);
    PutInCloud("other.sav", CloudJson(1, 1, {"cloud", 1}));
    PutLocal("other.sav", 1, {"local", 1});
    DataSaveLoad::DeleteSaveData("other.sav");
    EXPECT_FALSE(std::filesystem::exists(File("other.sav")));
    EXPECT_EQ(cloud.games.count("other.sav"), 1u);
}

TEST_F(DataSaveLoadCloudTest, WithoutAClientSignedInCallsFailAndSayWhy) {
    // The player stays signed in, so both calls still choose the cloud and find nobody to ask.
    // Each must report its failure, or the caller would wait for ever.
    DataSaveLoad::SetSavedGamesClient(nullptr);
    std::vector<bool> reports;
    DataSaveLoad::SaveObject("note.sav", Note{"x", 1}, false, [&](bool ok) { reports.push_back(ok); });
    ReadResult result;
    ReadNote("note.sav", result);
    test::Settle(engine);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(result.failures, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No saved-games client is set"));
}

}  // namespace
}  // namespace Velmora
