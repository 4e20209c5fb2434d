// A game recorded once (seed and touches, tests/data/recorded-game.rec) and the result line it gave:
// however the engine is made faster, replaying it must give the same game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/TempFolder.h"

namespace {
const std::filesystem::path kData = CRUMBTOWER_TEST_DATA;

std::string Crumbtower(const std::string& args) {
    const std::string command = std::string(CRUMBTOWER_EXE) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}
}  // namespace

TEST(RecordedGame, ReplaysToTheSameGame) {
    std::ifstream expectedFile(kData / "recorded-game.json");
    std::string expectedLine;
    ASSERT_TRUE(std::getline(expectedFile, expectedLine));
    const auto expected = nlohmann::ordered_json::parse(expectedLine, nullptr, false);
    ASSERT_FALSE(expected.is_discarded());

    engine::test::TempFolder folder;
    // On a day with no seasonal parts, as when it was recorded: the date decides which parts can come.
    const std::string out = Crumbtower("--replay " + (kData / "recorded-game.rec").string() + " --data-dir " +
                                (folder.Path() / "data").string() + " --now 2026-06-15T12:00:00Z");
    const auto replayed = nlohmann::ordered_json::parse(out.substr(0, out.find('\n')), nullptr, false);
    ASSERT_FALSE(replayed.is_discarded()) << out;
    // The game itself, to the last bit of every float; what other systems make of it (coins, quests) has
    // tests of its own.
    for (const char* field : {"game", "seed", "score", "maxHeight", "parts", "misses", "gameSeconds", "frames"}) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(replayed.contains(field));
        EXPECT_EQ(replayed[field], expected[field]);
    }
}
