/*
 * Checks that DeviceId::Get() gives each data folder one lasting identifier, stored in its
 * device_id file. A TempDataFolder must exist before Get() is called, because it decides which
 * folder the id is read from and written to. The tests then compare the returned id with the
 * file's raw content and with the captured log.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DeviceId.h"

namespace engine {
namespace {

// The pattern has to cover the whole string, so an id that still carried its line break would
// fail.
bool IsFreshId(const std::string& id) {
    return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

std::optional<std::string> StoredId(const test::TempDataFolder& folder) {
    return AtomicFile::Read(folder.Path() / "device_id", 1024);
}

TEST(DeviceIdTest, FirstUseMakesAHexIdAndStoresIt) {
    const test::TempDataFolder folder;
    LogCapture capture;
    const std::string id = DeviceId::Get();
    EXPECT_TRUE(IsFreshId(id)) << id;
    EXPECT_EQ(StoredId(folder), id + "\n");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, folder.Path().string()));
}

TEST(DeviceIdTest, StaysTheSameForAFolderAndDiffersBetweenFolders) {
    const test::TempDataFolder first;
    const std::string id = DeviceId::Get();
    EXPECT_EQ(DeviceId::Get(), id);
    std::string other;
    {
        const test::TempDataFolder second;
        // When this scope closes, the second folder goes away and the first is the current one
        // again.
        other = DeviceId::Get();
    }
    EXPECT_NE(other, id);
    // Back in the first folder the id is read from its file again.
    EXPECT_EQ(DeviceId::Get(), id);
    EXPECT_EQ(StoredId(first), id + "\n");
}

TEST(DeviceIdTest, LeavesTheGameRandomSequenceAlone) {
    const test::TempDataFolder folder;
    Random::InitState(1234);
    const Random::State before = Random::GetState();
    // The folder is new, so an id really is made here, and it must not be drawn from the state
    // that Random shares with the game.
    DeviceId::Get();
    const Random::State after = Random::GetState();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(before.s[i], after.s[i]);
}

struct StoredCase {
    std::string content;
    bool kept;
};

TEST(DeviceIdTest, KeepsAValidStoredIdAndReplacesAnInvalidOne) {
    const StoredCase cases[] = {
        {"0123456789abcdef", true},
        {"Custom-Device_ID.from:elsewhere\r\n", true},
        {"short\n", false},
        {"", false},
        {"has a space in the middle", false},
        {std::string(129, 'a'), false},
        {"non-ascii-\xc3\xa9-identifier", false},
    };
    for (const StoredCase& c : cases) {
        const test::TempDataFolder folder;
        ASSERT_TRUE(AtomicFile::Write(folder.Path() / "device_id", c.content));
        LogCapture capture;
        const std::string id = DeviceId::Get();
        if (c.kept) {
            // Cuts at the first line break, so "\r\n" is dropped as a whole. With no line break
            // the search gives npos and substr keeps the full text.
            EXPECT_EQ(id, c.content.substr(0, c.content.find_first_of("\r\n"))) << c.content;
            EXPECT_EQ(StoredId(folder), c.content) << "a kept id is not rewritten";
            EXPECT_FALSE(capture.Contains(LogLevel::Warning, "device_id"));
        } else {
            EXPECT_TRUE(IsFreshId(id)) << c.content;
            EXPECT_EQ(StoredId(folder), id + "\n");
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, (folder.Path() / "device_id").string()))
                << c.content;
        }
    }
}

}  // namespace
}  // namespace engine
