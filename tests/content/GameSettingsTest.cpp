/*
 * Checks that reading a text setting gives the file's value when it is there and the caller's
 * default in the other cases, with a log line when the file or the value is unusable. Each table
 * row loads its own path afresh, so no row depends on another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/GameSettings.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
// The temporary stream closes at the end of its statement, so the text is on disk before the path
// is returned. An existing file of that name is overwritten.
fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path;
}
}  // namespace

TEST(GameSettings, TheShippedSettingsNameATimeServer) {
    EXPECT_FALSE(GameSettings::LoadDefault().Text("time server", "").empty());
}

TEST(GameSettings, ReadsTextAndKeepsTheDefaultForAnythingElse) {
    const fs::path good =
        Write("crumbtower-settings-good.json", R"({"time server": "time.example:9", "n": 4})");
    struct Case {
        const char* what;
        fs::path path;
        const char* key;
        const char* expected;
        const char* logged;  // null: nothing logged
    };
    // A missing key is normal and stays silent, whereas a value of the wrong type is logged.
    const std::vector<Case> cases = {
        {"a text value", good, "time server", "time.example:9", nullptr},
        {"a missing key", good, "leaderboard", "fallback", nullptr},
        {"a number where text belongs", good, "n", "fallback", "must be text"},
        {"no file", fs::temp_directory_path() / "crumbtower-no-such-settings.json", "time server", "fallback",
         "cannot read"},
        {"not JSON", Write("crumbtower-settings-bad.json", "{\"time server\": "), "time server", "fallback",
         "not a JSON object"},
        {"an array", Write("crumbtower-settings-array.json", "[1]"), "time server", "fallback",
         "not a JSON object"},
    };
    for (const Case& c : cases) {
        // Made anew for each row and before the load, so it holds that row's messages and the
        // silent rows can demand an empty log.
        engine::LogCapture log;
        EXPECT_EQ(GameSettings::Load(c.path).Text(c.key, "fallback"), c.expected) << c.what;
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        else
            EXPECT_TRUE(log.Lines().empty()) << c.what;
    }
}
