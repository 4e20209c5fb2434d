// A FIFO where a file of the game belongs must not hold start-up: each reader refuses it and goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/InputRecording.h"
#include "engine/core/Log.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "game/economy/WalletData.h"

namespace {

TEST(NonRegularFile, AFifoInPlaceOfAFileOfTheGameIsRefusedAndStartUpGoesOn) {
    struct Case {
        const char* file;
        // Reads the file the way the game does; true when the game carries on without it.
        std::function<bool(const std::filesystem::path& path)> read;
    };
    const std::vector<Case> cases = {
        {"prefs.json",
         [](const auto&) {
             engine::PlayerPrefs::SetInt("best", 3);
             return engine::PlayerPrefs::GetInt("best") == 3;
         }},
        {"device_id", [](const auto&) { return engine::DeviceId::Get().size() >= 16; }},
        {"wallet.json", [](const auto& path) { return !WalletData::Load(path); }},
        {"game.rec",
         [](const auto& path) {
             std::string error;
             return !InputRecording::Load(path.string(), error) && !error.empty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const engine::test::TempDataFolder folder;
        const std::filesystem::path path = folder.Path() / c.file;
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        engine::LogCapture log;
        EXPECT_TRUE(c.read(path));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, path.string() + " is not a regular file"));
    }
}

}  // namespace
