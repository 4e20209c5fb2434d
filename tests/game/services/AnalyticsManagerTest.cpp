/*
 * Fires analytics events and reads back the lines they leave in the analytics file. An event
 * normally travels from an AnalyticsHook through a live AnalyticsManager::Connection to the
 * manager, and on to the client that the fixture installs, an AnalyticsFile used with a temporary
 * data folder. The client is static state, so the fixture sets it before a test and clears it
 * afterwards. The rotation test works on an AnalyticsFile directly, without hooks or manager.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "game/rules/AnalyticsHook.h"
#include "game/services/AnalyticsManager.h"
#include "platform/analytics/AnalyticsFile.h"

namespace {

// A line that does not parse becomes a null entry instead of being skipped, so the size of the
// result is still the number of lines. A missing file gives an empty vector.
std::vector<engine::Json> Lines(const std::filesystem::path& path) {
    std::vector<engine::Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(engine::ParseJson(line).value_or(nullptr));
    return lines;
}

class AnalyticsManagerTest : public ::testing::Test {
protected:
    AnalyticsManagerTest() { AnalyticsManager::SetClient(&file_); }
    // The manager was given the address of file_, so the pointer is cleared before that member is
    // destroyed.
    ~AnalyticsManagerTest() override { AnalyticsManager::SetClient(nullptr); }

    engine::test::TempDataFolder data_;
    platform::AnalyticsFile file_;
};

TEST_F(AnalyticsManagerTest, EachEventIsOneLineWithItsParametersInOrder) {
    struct Case {
        const char* label;
        std::function<void()> send;
        const char* expected;
    };
    // In the first case "value" follows "virtual_currency_name", which sorted keys would reverse,
    // so the comparison really does check the order.
    const std::vector<Case> cases = {
        {"coins spent", [] { AnalyticsHook::PurchaseMadeAnalytics.Invoke("SlowTime", 150); },
         R"({"event":"spend_virtual_currency","parameters":{"item_name":"SlowTime","virtual_currency_name":"gems","value":150}})"},
        {"score posted", [] { AnalyticsHook::GameEndAnalytics.Invoke(-3, "Misses"); },
         R"({"event":"post_score","parameters":{"character":"Misses","score":-3}})"},
        {"content selected", [] { AnalyticsHook::ItemSelectedAnalytics.Invoke("Powerup_Used", "Slow_Time"); },
         R"({"event":"select_content","parameters":{"content_type":"Powerup_Used","item_id":"Slow_Time"}})"},
        {"own event", [] { AnalyticsHook::CustomEvent.Invoke("Game_End", "Final_Score", 42); },
         R"({"event":"Game_End","parameters":{"Final_Score":42}})"},
        {"own text event",
         [] { AnalyticsManager::CustomEvent("Ad_Clicked", "Cross_Promotion", std::string("Tower")); },
         R"({"event":"Ad_Clicked","parameters":{"Cross_Promotion":"Tower"}})"},
    };
    const AnalyticsManager::Connection connection;
    for (const Case& c : cases) {
        // Each case starts without a file, so the one line found below can come from this event
        // alone.
        std::filesystem::remove(platform::AnalyticsFile::Path());
        c.send();
        const std::vector<engine::Json> lines = Lines(platform::AnalyticsFile::Path());
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_EQ(lines[0].dump(), c.expected) << c.label;
    }
}

TEST_F(AnalyticsManagerTest, NothingIsSentOnceDisconnectedOrWithoutAClient) {
    { const AnalyticsManager::Connection connection; }
    // The client is still set here, so the ended connection is what stops this event. The direct
    // call further down needs no connection, so there it is the missing client.
    AnalyticsHook::GameEndAnalytics.Invoke(1, "Score");
    AnalyticsManager::SetClient(nullptr);
    AnalyticsManager::GameEndAnalytics(1, "Score");
    EXPECT_FALSE(std::filesystem::exists(platform::AnalyticsFile::Path()));
}

TEST_F(AnalyticsManagerTest, KeepPlayStatisticsOffRecordsNothingFromTheNextEventOn) {
    struct Case {
        const char* label;
        std::function<void()> store;
        bool recorded;
    };
    const std::vector<Case> cases = {
        {"never chosen", [] {}, true},
        {"kept", [] { AnalyticsManager::SetKeepPlayStatistics(true); }, true},
        {"not kept", [] { AnalyticsManager::SetKeepPlayStatistics(false); }, false},
        {"stored as another type", [] { engine::PlayerPrefs::SetString(AnalyticsManager::kKeepPlayStatisticsKey, "0"); },
         true},
        {"switched off, then on again",
         [] {
             AnalyticsManager::SetKeepPlayStatistics(false);
             AnalyticsManager::SetKeepPlayStatistics(true);
         },
         true},
    };
    const AnalyticsManager::Connection connection;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the choice stored by the previous case, so a case that stores nothing sees the
        // default, which is to record.
        engine::PlayerPrefs::DeleteAll();
        std::filesystem::remove(platform::AnalyticsFile::Path());
        c.store();
        AnalyticsHook::GameEndAnalytics.Invoke(7, "Score");
        EXPECT_EQ(std::filesystem::exists(platform::AnalyticsFile::Path()), c.recorded);
        EXPECT_EQ(AnalyticsManager::KeepPlayStatistics(), c.recorded);
    }
}

TEST(AnalyticsFile, AFullFileIsRotatedAndNeitherGrowsPastItsCap) {
    engine::test::TempDataFolder data;
    // In compact form one of these events takes just under 70 bytes, so five fit into 400 and 40
    // events force several rotations.
    constexpr size_t kCap = 400;
    platform::AnalyticsFile file(kCap);
    std::vector<int64_t> sent;
    for (int64_t i = 0; i < 40; ++i) {
        file.LogEvent({"post_score", {{"character", std::string("Score")}, {"score", i}}});
        sent.push_back(i);
        ASSERT_LE(std::filesystem::file_size(platform::AnalyticsFile::Path()), kCap) << i;
    }
    ASSERT_TRUE(std::filesystem::exists(platform::AnalyticsFile::RotatedPath()));
    EXPECT_LE(std::filesystem::file_size(platform::AnalyticsFile::RotatedPath()), kCap);
    // The newest events are the rotated file's then the current file's, with no gap between them.
    std::vector<int64_t> kept;
    for (const auto& path : {platform::AnalyticsFile::RotatedPath(), platform::AnalyticsFile::Path()})
        for (const engine::Json& line : Lines(path))
            kept.push_back(line["parameters"]["score"].get<int64_t>());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), sent.back());
    // Checks the step between neighbours, not the first number, because rotations drop the oldest
    // events. A repeated event fails here just as a missing one does.
    for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1) << "a gap at " << i;
}

}  // namespace
