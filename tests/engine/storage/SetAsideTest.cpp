/*
 * Moves a damaged prefs.json aside over and over in a temp folder and checks which copies remain
 * beside it and what each holds. Copies reads the slots back in order, so a test can compare the
 * whole set with one expected vector. A failing move is checked on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SetAside.h"

namespace engine {
namespace {

// The copies kept beside prefs.json, in the order of their names' numbers; nullopt for a missing one.
std::vector<std::optional<std::string>> Copies(const std::filesystem::path& folder) {
    std::vector<std::optional<std::string>> copies;
    for (int n = 1; n <= kMaxSetAsideCopies; ++n) {
        // The first copy has no number and the second ends in ".2", so slot n is at index n - 1.
        const std::string name = n == 1 ? "prefs.json.corrupt" : "prefs.json.corrupt." + std::to_string(n);
        copies.push_back(AtomicFile::Read(folder / name, 1024));
    }
    return copies;
}

TEST(SetAside, EarlierCopiesAreNeverReplacedAndTheNewestSlotTakesTheOverflow) {
    for (int damaged = 1; damaged <= kMaxSetAsideCopies + 2; ++damaged) {
        SCOPED_TRACE(std::to_string(damaged) + " damaged files");
        const test::TempFolder folder;
        const auto file = folder.Path() / "prefs.json";
        for (int i = 1; i <= damaged; ++i) {
            ASSERT_TRUE(AtomicFile::Write(file, "damaged " + std::to_string(i)));
            std::string error;
            ASSERT_TRUE(SetAside(file, "corrupt", error)) << error;
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        // Copy i belongs in slot i until the slots run out. From there std::min keeps picking the
        // last one, so the newest text overwrites it, while slots not yet used stay nullopt.
        std::vector<std::optional<std::string>> expected(kMaxSetAsideCopies);
        for (int i = 1; i <= damaged; ++i)
            expected[std::min(i, kMaxSetAsideCopies) - 1] = "damaged " + std::to_string(i);
        EXPECT_EQ(Copies(folder.Path()), expected);
    }
}

TEST(SetAside, AFileThatCannotBeMovedIsReportedWithTheReason) {
    const test::TempFolder folder;
    std::string error;
    // Nothing was written at this path, so there is no file to move.
    EXPECT_FALSE(SetAside(folder.Path() / "absent", "corrupt", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
