/*
 * Checks how the data folder is chosen: an override wins, otherwise XDG_DATA_HOME or HOME decides,
 * and Path() creates the folder it returns. The override and the environment belong to the whole
 * process, so the tests change them while guard objects are in scope.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ScopedEnv.h"
#include "TempDataFolder.h"
#include "TempFolder.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

// An empty optional means that the variable is unset, which is a different case from set but
// empty.
struct DefaultCase {
    std::optional<std::string> xdg;
    std::string expected;
};

TEST(DataFolderTest, DefaultFollowsXdgDataHomeElseHome) {
    const test::ScopedEnv home("HOME", "/home/player");
    // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values fall back to HOME.
    const DefaultCase cases[] = {
        {std::nullopt, "/home/player/.local/share/crumbtower"},
        {"", "/home/player/.local/share/crumbtower"},
        {"relative/data", "/home/player/.local/share/crumbtower"},
        {"/srv/xdg", "/srv/xdg/crumbtower"},
    };
    for (const DefaultCase& c : cases) {
        const test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected) << c.xdg.value_or("(unset)");
    }
}

TEST(DataFolderTest, PathCreatesTheDefaultFolderOnFirstUse) {
    const test::TempDataFolder keepOverride;
    test::TempFolder xdgHome;
    const test::ScopedEnv xdg("XDG_DATA_HOME", xdgHome.Path().string());
    // An empty path clears the override, so Path() has to use the default.
    DataFolder::SetOverride({});
    EXPECT_TRUE(DataFolder::Override().empty());
    EXPECT_EQ(DataFolder::Path(), xdgHome.Path() / "crumbtower");
    EXPECT_TRUE(std::filesystem::is_directory(xdgHome.Path() / "crumbtower"));
}

TEST(DataFolderTest, OverrideWinsAndIsCreated) {
    const test::TempDataFolder temp;
    const auto wanted = temp.Path() / "from" / "command-line";
    DataFolder::SetOverride(wanted);
    EXPECT_EQ(DataFolder::Path(), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(DataFolderTest, RelativeOverrideIsFixedToTheCurrentFolder) {
    const test::TempDataFolder keepOverride;
    DataFolder::SetOverride("relative/data");
    // The path is made absolute when it is set, so a later change of the current folder does not
    // move it.
    EXPECT_EQ(DataFolder::Override(), std::filesystem::current_path() / "relative/data");
}

}  // namespace
}  // namespace engine
