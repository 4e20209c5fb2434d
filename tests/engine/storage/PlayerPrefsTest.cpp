/*
 * Checks PlayerPrefs, a store of typed values that answers from memory and writes its changes to
 * prefs.json in the current data folder. The tests put a TempDataFolder in place before touching
 * the store, which then loads that folder's file on first use. They look at both sides: the
 * getters show what is in memory, FileJson or AtomicFile::Read shows what is on disk, and Reload()
 * between a set and a get proves that the value came back from the file.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "NestedJson.h"
#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

// Makes the store read its file again: moving to another data folder and back reloads it.
void Reload() {
    // Destroyed on return, which puts the caller's folder back. The caller's file is therefore
    // read again by the next PlayerPrefs call, not in here.
    const test::TempDataFolder elsewhere;
    // The key does not matter. The call makes the store look at the other folder while it is
    // current; without it the move there and back could pass unnoticed.
    PlayerPrefs::HasKey("any");
}

// Empty both when the file cannot be read and when its text does not parse. The read is limited to
// 1 << 20 bytes, one mebibyte.
std::optional<Json> FileJson(const test::TempDataFolder& folder) {
    const auto text = AtomicFile::Read(folder.Path() / "prefs.json", 1 << 20);
    return text ? ParseJson(*text) : std::nullopt;
}

TEST(PlayerPrefsTest, MissingKeysGiveTheDefaultAndWriteNothing) {
    const test::TempDataFolder folder;
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "prefs.json"));
}

TEST(PlayerPrefsTest, EachTypeIsWrittenThroughAndSurvivesAReload) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetInt("LocalPlayerHighScore", -42);
    PlayerPrefs::SetFloat("musicVolume", 0.75f);
    // The last three bytes are the UTF-8 form of U+2600, the character the expected JSON below
    // writes as an escape. The quotes check that text is escaped on its way to the file.
    PlayerPrefs::SetString("activeTheme", "Beach \"Day\" \xe2\x98\x80");

    // On disk at once, without Save(), in the order the keys were set.
    const Json expected = Json::parse(R"({
        "LocalPlayerHighScore": {"type": "int", "value": -42},
        "musicVolume": {"type": "float", "value": 0.75},
        "activeTheme": {"type": "string", "value": "Beach \"Day\" \u2600"}})");
    EXPECT_EQ(FileJson(folder), expected);

    Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("LocalPlayerHighScore"));
    EXPECT_EQ(PlayerPrefs::GetInt("LocalPlayerHighScore"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("musicVolume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("activeTheme"), "Beach \"Day\" \xe2\x98\x80");
}

TEST(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 1.5f);
    // The text looks like a number on purpose: GetInt must still give the default and not convert
    // it.
    PlayerPrefs::SetString("string", "7");
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.f), -1.f);
}

TEST(PlayerPrefsTest, SettingAnotherTypeReplacesTheEntry) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetInt("key", 1);
    PlayerPrefs::SetString("key", "text");
    Reload();
    // A key has one entry whatever its type, so the earlier int must not come back from the file.
    EXPECT_EQ(PlayerPrefs::GetInt("key", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("key"), "text");
}

TEST(PlayerPrefsTest, DeletionsPersist) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist must leave the other entries as they are.
    PlayerPrefs::DeleteKey("never-set");
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // After DeleteAll the file is still there and holds an empty object.
    EXPECT_EQ(FileJson(folder), Json::object());
}

TEST(PlayerPrefsTest, TextThatIsNotUtf8IsStoredWithReplacements) {
    const test::TempDataFolder folder;
    // A lone \xe9 opens a multi-byte UTF-8 sequence that never continues, so JSON text cannot
    // carry it as it is.
    PlayerPrefs::SetString("name", "caf\xe9");
    // Memory keeps the original byte, so the value differs before and after a reload: the file
    // holds U+FFFD, the bytes ef bf bd, in its place.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "caf\xe9");
    Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "caf\xef\xbf\xbd");
}

TEST(PlayerPrefsTest, IntExtremesSurviveAReload) {
    const test::TempDataFolder folder;
    for (const int value : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0}) {
        PlayerPrefs::SetInt("value", value);
        Reload();
        // The default 1 is none of the stored values, so a lost entry could not pass as a correct
        // one, not even for 0.
        EXPECT_EQ(PlayerPrefs::GetInt("value", 1), value);
    }
}

TEST(PlayerPrefsTest, FloatsReadBackBitForBit) {
    const test::TempDataFolder folder;
    // These are values that careless number formatting would change: 1/3 needs enough digits,
    // nextafter(1, 2) differs from 1 in its last bit, and denorm_min is the smallest positive
    // float. The infinities have no JSON number at all.
    const float values[] = {0.0f,
                            -0.0f,  // right after +0, which compares equal to it
                            0.1f,
                            1.0f / 3.0f,
                            3.14159274f,
                            std::nextafter(1.0f, 2.0f),
                            FLT_MAX,
                            -FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            16777217.0f,
                            -123456.789f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        PlayerPrefs::SetFloat("value", value);
        Reload();
        // Compares bits because == treats the two zeros as equal: +0 is 0x00000000 and -0 is
        // 0x80000000. If the store skipped a write for an equal value, the +0 before it would come
        // back here.
        EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("value", 42.f)),
                  std::bit_cast<uint32_t>(value))
            << value;
    }
    PlayerPrefs::SetFloat("value", std::numeric_limits<float>::quiet_NaN());
    Reload();
    // NaN is unequal even to itself, and its exact bits are not part of what is checked.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("value", 42.f)));
}

TEST(PlayerPrefsTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string corrupt[] = {
        "{\"score\": {\"type\": \"int\", \"value\": 3",             // torn
        "[1, 2, 3]",                                                // not an object
        "{\"score\": 3}",                                           // entry without type
        "{\"score\": {\"type\": \"int\", \"value\": \"3\"}}",       // value of the wrong type
        "{\"score\": {\"type\": \"int\", \"value\": 1.5}}",         // a float is not an int
        "{\"score\": {\"type\": \"int\", \"value\": 4294967296}}",  // beyond int
        "{\"score\": {\"type\": \"bool\", \"value\": true}}",       // unknown type
        "{\"score\": {\"type\": \"float\", \"value\": \"many\"}}",
        test::NestedJson(100000),  // nested deeper than any reader follows
    };
    for (const std::string& content : corrupt) {
        const test::TempDataFolder folder;
        const auto file = folder.Path() / "prefs.json";
        ASSERT_TRUE(AtomicFile::Write(file, content));
        // Has to be open before the GetInt below, because that first access loads the file and
        // logs the error.
        LogCapture capture;
        EXPECT_EQ(PlayerPrefs::GetInt("score", -1), -1) << content;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string())) << content;
        // The limit is exactly the length of the original, so the copy must be complete and no
        // longer than it was.
        EXPECT_EQ(AtomicFile::Read(folder.Path() / "prefs.json.corrupt", content.size()), content);

        PlayerPrefs::SetInt("score", 10);
        // The new write goes to prefs.json and must leave the copy put aside untouched.
        EXPECT_EQ(AtomicFile::Read(folder.Path() / "prefs.json.corrupt", content.size()), content);
        Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("score"), 10) << content;
    }
}

// A file too large for the next launch to read would lose every preference, so such a change is refused.
TEST(PlayerPrefsTest, AChangeThatWouldMakeTheFileTooLargeToReadBackIsRefused) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetString("name", "Ada");
    const auto before = AtomicFile::Read(folder.Path() / "prefs.json", 1 << 20);
    // The value alone is as large as the whole file may be, so with its key, type and quotes
    // around it the file is sure to pass the limit.
    const std::string huge(PlayerPrefs::kMaxFileBytes, 'x');
    // An existing key has to get its old value back, while a new key must not stay behind.
    for (const char* key : {"name", "new key"}) {
        SCOPED_TRACE(key);
        LogCapture capture;
        PlayerPrefs::SetString(key, huge);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "the change is refused"));
        EXPECT_EQ(AtomicFile::Read(folder.Path() / "prefs.json", 1 << 20), before);
    }
    // The refusal covers memory too. Otherwise the game would go on with a value that is gone at
    // the next launch.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_FALSE(PlayerPrefs::HasKey("new key"));
    Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
}

TEST(PlayerPrefsTest, HandWrittenValuesAreAccepted) {
    const test::TempDataFolder folder;
    // A whole number is valid for a float entry, infinity is written as text, and an unknown field
    // such as note does not make the file count as corrupt.
    ASSERT_TRUE(AtomicFile::Write(folder.Path() / "prefs.json", R"({
        "whole": {"type": "float", "value": 3},
        "inf": {"type": "float", "value": "-Infinity"},
        "extra": {"type": "int", "value": 8, "note": "fields we do not know are carried along"}})"));
    LogCapture capture;
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetInt("extra"), 8);
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "prefs.json"));
}

TEST(PlayerPrefsTest, SaveRetriesAWriteThatFailed) {
    const test::TempDataFolder folder;
    const auto file = folder.Path() / "prefs.json";
    // Also loads the store while the file is still good, so the folder put in its place is met by
    // a write and not by a load.
    PlayerPrefs::SetInt("coins", 1);
    // A folder in the file's place makes the rename fail, whoever runs the test.
    std::filesystem::remove(file);
    // prefs.json becomes a folder with something in it, which a rename cannot replace with a file.
    std::filesystem::create_directories(file / "blocker");
    {
        LogCapture capture;
        PlayerPrefs::SetInt("coins", 2);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
    }
    // Unlike a change refused for its size, one whose write failed stays in memory, so the game
    // goes on with the new value.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
    std::filesystem::remove_all(file);
    // Nothing was set since the failure, so Save() has to remember that the file is behind. Once
    // the obstacle is gone it writes 2, the value held in memory.
    PlayerPrefs::Save();
    EXPECT_EQ(FileJson(folder), Json::parse(R"({"coins": {"type": "int", "value": 2}})"));
}

}  // namespace
}  // namespace engine
