/*
 * Exercises DataSaveLoad on the local drive, where a save or read is finished and reported before
 * the call returns. Tests therefore check results straight away and run no frames. A save wraps
 * the note with a time and a number, scrambles the text with a key taken from the device
 * identifier and replaces the file; a read undoes this and also accepts plain text. Several tests
 * write raw bytes first, to see how the service treats files it did not make.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SaveTesting.h"
#include "engine/core/Log.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/NestedJson.h"
#include "engine/storage/TempDataFolder.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/Utf16Text.h"

namespace Velmora {
namespace {

using test::FileBytes;
using test::Note;
using test::ReadNote;
using test::ReadResult;
using test::WriteBytes;

class DataSaveLoadLocalTest : public ::testing::Test {
protected:
    std::filesystem::path File(const std::string& name) const { return folder.Path() / name; }

    // The wrapper in a local file, unscrambled and parsed.
    engine::Json Stored(const std::string& name) const {
        // The scrambling is its own inverse, so the call that scrambles also unscrambles. This
        // suits files the service wrote; a plain file would come out scrambled and give a null
        // record.
        return engine::ParseJson(DataSaveLoad::EncryptDecrypt(FileBytes(File(name))))
            .value_or(engine::Json());
    }

    bool Save(const std::string& name, const Note& note) {
        // Kept optional to tell a report of false from no report at all.
        std::optional<bool> reported;
        DataSaveLoad::SaveObject(name, note, false, [&](bool ok) { reported = ok; });
        // Tests that a report has arrived, not that it was true. Without one the helper returns
        // false.
        EXPECT_TRUE(reported) << "a local save reports before it returns";
        return reported.value_or(false);
    }

    engine::test::TempDataFolder folder;
    engine::LogCapture log;
};

TEST_F(DataSaveLoadLocalTest, SaveNumbersStartAtZeroAndCountUp) {
    // The clock is read before the saves and again at the end, so the stored time can be checked
    // against a range without a fake clock.
    const int64_t before = engine::DateTime::UtcNow().ToFileTimeUtc();
    ASSERT_TRUE(Save("note.sav", {"first", 1}));
    EXPECT_EQ(Stored("note.sav")["saveNumber"], 0);
    ASSERT_TRUE(Save("note.sav", {"second", 2}));
    const engine::Json second = Stored("note.sav");
    EXPECT_EQ(second["saveNumber"], 1);
    EXPECT_EQ(second["data"]["text"], "second");
    const int64_t saved = second["lastSaved"].get<int64_t>();
    EXPECT_GE(saved, before);
    EXPECT_LE(saved, engine::DateTime::UtcNow().ToFileTimeUtc());
}

TEST_F(DataSaveLoadLocalTest, ReadsBackWhatItWroteFromAFileThatIsNotPlainJson) {
    const Note note{"crumbs", 42};
    ASSERT_TRUE(Save("note.sav", note));
    // Parsing the raw bytes has to fail; if it succeeded, the record would lie readable on the
    // drive.
    EXPECT_FALSE(engine::ParseJson(FileBytes(File("note.sav")))) << "the file must be scrambled";
    EXPECT_TRUE(log.Contains("(Velmora/DataSaveLoad): Saved JSON - {"));
    EXPECT_TRUE(log.Contains("(Velmora/DataSaveLoad): Saved Local File: note.sav"));

    ReadResult result;
    ReadNote("note.sav", result);
    EXPECT_EQ(result.successes, 1);
    EXPECT_EQ(result.note, note);
    EXPECT_TRUE(log.Contains("(Velmora/DataSaveLoad): Loaded JSON from Local Drive - {"));
    EXPECT_TRUE(log.Contains("(Velmora/DataSaveLoad): Successfully Read Local File: note.sav"));
    EXPECT_FALSE(DataSaveLoad::IsLoading());
}

TEST_F(DataSaveLoadLocalTest, TheDefaultCallbackReportsTheOutcome) {
    DataSaveLoad::SaveObject("note.sav", Note{"x", 1});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "(Velmora/DataSaveLoad): Successfully saved"));
    std::filesystem::create_directory(File("blocked.sav"));  // a folder where the file should go
    // No callback is passed here either, so the log is the only place the failure shows.
    DataSaveLoad::SaveObject("blocked.sav", Note{"x", 1});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "(Velmora/DataSaveLoad): Failed to save"));
}

TEST_F(DataSaveLoadLocalTest, AFailedWriteWarnsReportsFalseAndLeavesNoTempFile) {
    // A folder under the record's name makes the write fail for real, with no need for a scripted
    // error.
    std::filesystem::create_directory(File("blocked.sav"));
    EXPECT_FALSE(Save("blocked.sav", {"x", 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "(Velmora/DataSaveLoad): Failed to save local file with exception: "));
    EXPECT_FALSE(log.Contains("Saved Local File: blocked.sav"));
    // Looks for ".tmp" anywhere in a name, so a leftover is found whatever else the temporary name
    // contains.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// A file larger than the reader takes would lose the record at the next launch, so it is not written.
TEST_F(DataSaveLoadLocalTest, ARecordTooLargeToReadBackIsNotWrittenAndTheStoredOneStays) {
    ASSERT_TRUE(Save("note.sav", {"kept", 1}));
    const std::string before = FileBytes(File("note.sav"));
    // The text alone is as long as the limit, so the wrapper around it pushes the file past it.
    EXPECT_FALSE(Save("note.sav", {std::string(DataSaveLoad::kMaxFileBytes, 'x'), 2}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "more than any record"));
    EXPECT_EQ(FileBytes(File("note.sav")), before);
    ReadResult result;
    ReadNote("note.sav", result);
    EXPECT_EQ(result.note, (Note{"kept", 1}));
}

// What a read of a damaged or foreign file must do: fail through the failure callback with its log lines,
// never crash, and leave the file exactly as it was.
TEST_F(DataSaveLoadLocalTest, BadFilesEndInTheFailurePathAndAreLeftUntouched) {
    ASSERT_TRUE(Save("good.sav", {"good", 7}));
    // Bytes of a valid file, cut in half below to make the truncated case.
    const std::string good = FileBytes(File("good.sav"));
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(99);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());

    std::string foreign;
    {
        // A second data folder stands in for another device while the block lasts. The block has
        // to end before the cases run, so that they read with the fixture's own identifier again.
        const engine::test::TempDataFolder otherDevice;
        // Fresh ids are hex digits, so one starting with "zz" gives another key.
        WriteBytes(otherDevice.Path() / "device_id", "zz-other-device-0001\n");
        DataSaveLoad::SaveObject("good.sav", Note{"good", 7});
        foreign = FileBytes(otherDevice.Path() / "good.sav");
    }

    struct Case {
        const char* what;
        // An empty string is a file of no bytes and counts as damaged; nullopt is a record never
        // stored.
        std::optional<std::string> bytes;  // nullopt: no file
        const char* reason;                // in the "Failed to load file" line; null: no such line
    };
    // Ordered roughly by how far a read gets. The first files never become JSON; those passed
    // through EncryptDecrypt unscramble properly and fail later, on the wrapper or the note inside
    // it. The huge file is one byte past the limit and is refused for its size, and the deeply
    // nested one is reported like text that is not JSON.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, nullptr},
        {"empty", "", "not a save record"},
        {"truncated", good.substr(0, good.size() / 2), "not a save record"},
        {"random bytes", noise, "not a save record"},
        {"scrambled under another identifier", foreign, "not a save record"},
        {"not an object", DataSaveLoad::EncryptDecrypt("[1, 2, 3]"), "must be a JSON object"},
        {"another record", DataSaveLoad::EncryptDecrypt(R"({"foo": 1})"), "missing member 'lastSaved'"},
        {"payload of another shape",
         DataSaveLoad::EncryptDecrypt(
             R"({"lastSaved": 1, "saveNumber": 0, "data": {"text": 5, "number": 1}})"),
         "'text' has the wrong type"},
        {"data not an object",
         DataSaveLoad::EncryptDecrypt(R"({"lastSaved": 1, "saveNumber": 0, "data": 3})"),
         "'data' must be a JSON object"},
        {"negative save number",
         DataSaveLoad::EncryptDecrypt(
             R"({"lastSaved": 1, "saveNumber": -1, "data": {"text": "a", "number": 1}})"),
         "'saveNumber' has the wrong type or range"},
        {"huge", std::string(DataSaveLoad::kMaxFileBytes + 1, ' '), "more than any record"},
        {"nested too deep", DataSaveLoad::EncryptDecrypt(engine::test::NestedJson(100000)),
         "not a save record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // The missing case depends on this, since the file of an earlier case would otherwise be
        // read in its place.
        std::filesystem::remove(File("bad.sav"));
        if (c.bytes) WriteBytes(File("bad.sav"), *c.bytes);

        ReadResult result;
        ReadNote("bad.sav", result);
        EXPECT_EQ(result.successes, 0);
        EXPECT_EQ(result.failures, 1);
        EXPECT_FALSE(DataSaveLoad::IsLoading());
        // A record not stored yet is the first launch: said as information, not as an error.
        const engine::LogLevel level = c.bytes ? engine::LogLevel::Error : engine::LogLevel::Info;
        EXPECT_TRUE(log.Contains(level, "(Velmora/DataSaveLoad): Failed to read file bad.sav"));
        // Works in both directions: a present but bad file must log the error, and a missing one
        // must not.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Failed to read file"), c.bytes.has_value());
        EXPECT_EQ(result.why, c.bytes ? ReadFailure::Damaged : ReadFailure::NoRecord);
        // The cases with a reason are those with bytes, so the value can be taken from the
        // optional below.
        if (c.reason) {
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Error,
                             "(Velmora/DataSaveLoad): Failed to load file bad.sav. Exception caught: "));
            EXPECT_TRUE(log.Contains(c.reason));
            // A read changes nothing on the drive. Setting a bad file aside is left to the save
            // that replaces it.
            EXPECT_EQ(FileBytes(File("bad.sav")), *c.bytes);
        } else {
            EXPECT_FALSE(log.Contains("Failed to load file"));
            EXPECT_FALSE(std::filesystem::exists(File("bad.sav")));
        }
    }
}

TEST_F(DataSaveLoadLocalTest, AFileHoldingTheRecordUnscrambledIsRead) {
    WriteBytes(File("plain.sav"),
               R"({"lastSaved": 5, "saveNumber": 3, "data": {"text": "plain", "number": 9}})");
    ReadResult result;
    ReadNote("plain.sav", result);
    EXPECT_EQ(result.note, (Note{"plain", 9}));
    // The count carries on from the plain file.
    DataSaveLoad::SaveObject("plain.sav", Note{"next", 10});
    // The plain file held 3, so the next save writes 4. That save also scrambles the file, which
    // is why Stored can open it.
    EXPECT_EQ(Stored("plain.sav")["saveNumber"], 4);
}

TEST_F(DataSaveLoadLocalTest, AByteOrderMarkSelectsTheEncoding) {
    const std::string plain = R"({"lastSaved": 5, "saveNumber": 0, "data": {"text": "bom", "number": 1}})";
    std::string utf16le = "\xFF\xFE";
    // ASCII becomes UTF-16 little-endian by adding a zero byte after each character: "{" is 7B 00.
    for (const char c : plain) utf16le += std::string{c, '\0'};
    // The UTF-8 mark stands in front of the scrambled text and is not scrambled itself, so it has
    // to be removed before the key is applied.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"UTF-8 mark, scrambled", "\xEF\xBB\xBF" + DataSaveLoad::EncryptDecrypt(plain)},
        {"UTF-16 LE mark, plain", utf16le},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        WriteBytes(File("bom.sav"), bytes);
        ReadResult result;
        ReadNote("bom.sav", result);
        EXPECT_EQ(result.note, (Note{"bom", 1}));
    }
}

TEST_F(DataSaveLoadLocalTest, AnUnreadableFileIsSetAsideBeforeItIsReplaced) {
    WriteBytes(File("note.sav"), "damaged beyond reading");
    // The save looks at the old file for its number, finds it unreadable and moves it away before
    // writing.
    ASSERT_TRUE(Save("note.sav", {"fresh", 1}));
    EXPECT_EQ(FileBytes(File("note.sav.unreadable")), "damaged beyond reading");
    EXPECT_EQ(Stored("note.sav")["saveNumber"], 0) << "an unreadable file restarts the count";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Set the unreadable file note.sav aside"));
}

TEST_F(DataSaveLoadLocalTest, ASecondUnreadableFileIsSetAsideBesideTheFirst) {
    WriteBytes(File("note.sav"), "damaged first");
    ASSERT_TRUE(Save("note.sav", {"fresh", 1}));
    // Damages the file that the first save had just repaired, so a second one has to be set aside
    // while the first is still there.
    WriteBytes(File("note.sav"), "damaged again");
    ASSERT_TRUE(Save("note.sav", {"fresh", 2}));
    // The second copy gets a number in its name, because reusing the first name would destroy the
    // earlier bytes.
    EXPECT_EQ(FileBytes(File("note.sav.unreadable")), "damaged first");
    EXPECT_EQ(FileBytes(File("note.sav.unreadable.2")), "damaged again");
}

TEST_F(DataSaveLoadLocalTest, AnyPayloadSurvivesTheScramblingAndTheFileStaysAscii) {
    // The character that this device's key turns into a lone surrogate, which UTF-8 cannot store.
    const std::u16string key = Utf16Text::FromUtf8(DataSaveLoad::EncryptDecrypt(std::string(1, '\0')));
    // Scrambling a zero character gives the key itself, and XOR with the key again turns this
    // character into 0xDC00. With a key of 0x3131 it is 0xED31, and 0xED31 ^ 0x3131 = 0xDC00.
    const std::string toSurrogate =
        Utf16Text::ToUtf8(std::u16string(1, static_cast<char16_t>(0xDC00 ^ key[0])));
    for (const std::string& text :
         {toSurrogate, std::string("café ✓ 語 🍞"), std::string("tab\t\"quote\"\\")}) {
        SCOPED_TRACE(text);
        // The note's text is written as ASCII JSON before it is scrambled, so the awkward
        // character reaches the key as an escape sequence and not as itself.
        ASSERT_TRUE(Save("note.sav", {text, 3}));
        for (const char c : FileBytes(File("note.sav"))) {
            // ASCII scrambled with a key below 0x8000 never reaches the surrogates: no ED A0-BF sequence.
            ASSERT_NE(static_cast<unsigned char>(c), 0xED);
        }
        ReadResult result;
        ReadNote("note.sav", result);
        EXPECT_EQ(result.note, (Note{text, 3}));
    }
}

TEST_F(DataSaveLoadLocalTest, ScramblingTwiceGivesTheTextBack) {
    // Covers an empty text, characters made of two UTF-16 units, and a lone surrogate in its
    // three-byte form, which has to come back unchanged although strict UTF-8 forbids it.
    for (const std::string& text : {std::string(), std::string("{\"a\": 1}"), std::string("naïve 語 🍞"),
                                    std::string("\xED\xA0\x80 lone high"), std::string(300, 'q')}) {
        const std::string scrambled = DataSaveLoad::EncryptDecrypt(text);
        // Counted in UTF-16 units, because the byte length may change. With a key of 0x3131 the
        // one-byte "q" (0x71) becomes 0x3140, which takes three bytes.
        EXPECT_EQ(Utf16Text::FromUtf8(scrambled).size(), Utf16Text::FromUtf8(text).size()) << "same length";
        EXPECT_EQ(DataSaveLoad::EncryptDecrypt(scrambled), text);
        // An empty text has no unit to change, so it stays equal to itself.
        if (!text.empty()) {
            EXPECT_NE(scrambled, text);
        }
    }
}

TEST_F(DataSaveLoadLocalTest, IsLoadingHoldsUntilTheCallbacksHaveRun) {
    ASSERT_TRUE(Save("note.sav", {"a", 1}));
    bool loadingInside = false;
    DataSaveLoad::ReadSavedObject<Note>("note.sav", [&](Note) { loadingInside = DataSaveLoad::IsLoading(); });
    EXPECT_TRUE(loadingInside);
    // Reset so that the failure callback has to set it again; the value left by the success
    // callback would hide a callback that never ran.
    loadingInside = false;
    DataSaveLoad::ReadSavedObject<Note>(
        "missing.sav", [](Note) {}, [&] { loadingInside = DataSaveLoad::IsLoading(); });
    EXPECT_TRUE(loadingInside);
    // The flag covers the callbacks and drops before the call returns, so a caller that waits on
    // it is not held up.
    EXPECT_FALSE(DataSaveLoad::IsLoading());
}

TEST_F(DataSaveLoadLocalTest, DeleteRemovesTheLocalFileAndIgnoresAMissingOne) {
    ASSERT_TRUE(Save("note.sav", {"a", 1}));
    DataSaveLoad::DeleteSaveData("note.sav");
    EXPECT_FALSE(std::filesystem::exists(File("note.sav")));
    // Deleting a record that is already gone is an ordinary outcome and must not be logged as an
    // error.
    DataSaveLoad::DeleteSaveData("note.sav");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "note.sav"));
}

TEST_F(DataSaveLoadLocalTest, ForceLocalWritesTheFileEvenWhenSignedIn) {
    // Signed in but with no client set by this fixture, so a call that went to the cloud could not
    // succeed.
    const test::SignedIn signedIn;
    std::optional<bool> reported;
    DataSaveLoad::SaveObject("note.sav", Note{"forced", 1}, true, [&](bool ok) { reported = ok; });
    // The report is already there without a frame having run, as with any local save.
    EXPECT_EQ(reported, true);
    ReadResult result;
    // The read is forced to the local drive too; signed in, it would otherwise ask the cloud.
    ReadNote("note.sav", result, true);
    EXPECT_EQ(result.note, (Note{"forced", 1}));
}

}  // namespace
}  // namespace Velmora
