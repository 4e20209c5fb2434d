/*
 * Checks how a run of the game picks the folders it saves in, keeps other runs out of them and
 * gives them back. The fixture points the player's data folder and the temp folder into one test
 * folder, so whatever a run creates can be found by listing it. A test fills in a command line,
 * passes it to Claim, looks at the process-wide data folder and write mode while the claim lives,
 * then destroys the claim and looks again. The last two tests use separate processes: savers that
 * are killed midway, and the real executable.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/GameProcess.h"
#include "app/SaveFolders.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/ScopedEnv.h"
#include "engine/storage/TempFolder.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/SaveTesting.h"
#include "platform/gamesservices/CloudFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::test::ScopedEnv;

// A missing folder gives an empty list instead of an exception, so an expected empty list holds
// both for an empty folder and for one that was never made. The order is whatever the file system
// returns, so callers compare at most one name or look at each name alone.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    return names;
}

// The player's folders and the system's temp folder, all inside one test folder.
class SaveFoldersTest : public ::testing::Test {
protected:
    fs::path Player() const { return root.Path() / "xdg" / "crumbtower"; }
    fs::path Tmp() const { return root.Path() / "tmp"; }

    // Declared first because the members below build their paths from it; it is also destroyed
    // last, after the environment variables and the log capture.
    engine::test::TempFolder root;
    // Only the initializer matters: the temp folder must exist before a run is told to use it. The
    // xdg folder is not made here, so if Player() exists later, a run created it.
    bool made = fs::create_directory(root.Path() / "tmp");
    ScopedEnv xdg{"XDG_DATA_HOME", (root.Path() / "xdg").string()};
    ScopedEnv tmp{"TMPDIR", (root.Path() / "tmp").string()};
    engine::LogCapture log;
};

// The bot, a replay and a script never touch the player's saves unless a folder is named for them.
TEST_F(SaveFoldersTest, RunsNoPersonPlaysUseAFreshFolderRemovedAtTheEnd) {
    using Outlasts = engine::AtomicFile::Outlasts;
    struct Case {
        const char* what;
        std::function<void(CommandLine&)> ask;
        bool temporary;
        // Who plays decides this, not where the saves go: the bot in a named folder keeps that
        // folder but still writes with Crash.
        Outlasts writes;
    };
    const std::vector<Case> cases = {
        {"the bot", [](CommandLine& c) { c.autoplay = true; }, true, Outlasts::Crash},
        {"a replay", [](CommandLine& c) { c.replayFile = "game.rec"; }, true, Outlasts::Crash},
        {"a script", [](CommandLine& c) { c.scriptFile = "play.txt"; }, true, Outlasts::Crash},
        {"the bot in a named folder",
         [this](CommandLine& c) {
             c.autoplay = true;
             c.dataDir = (root.Path() / "bot-data").string();
         },
         false, Outlasts::Crash},
        {"a person", [](CommandLine&) {}, false, Outlasts::PowerCut},
    };
    // The cases share one process, so each must hand back the folder override and the write mode
    // before the next one claims.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandLine command;
        c.ask(command);
        std::string error;
        std::unique_ptr<SaveFolders> folders = SaveFolders::Claim(command, error);
        ASSERT_TRUE(folders) << error;
        // Read while the claim is held, because releasing it clears the override that this path
        // can come from.
        const fs::path data = engine::DataFolder::Path();
        EXPECT_EQ(engine::AtomicFile::outlasts(), c.writes);
        if (c.temporary) {
            // The temporary folder sits directly in TMPDIR, and the data and cloud folders are
            // both direct children of it, so removing that one folder removes both.
            EXPECT_EQ(folders->temporary().parent_path(), Tmp());
            EXPECT_EQ(data.parent_path(), folders->temporary());
            EXPECT_EQ(platform::CloudFolder::Path().parent_path(), folders->temporary());
            EXPECT_FALSE(fs::exists(Player()));
        } else if (command.dataDir.empty()) {
            EXPECT_EQ(data, Player());
        }
        // Everything below describes the state after the run, so the claim has to be gone first.
        folders.reset();
        EXPECT_EQ(engine::AtomicFile::outlasts(), Outlasts::PowerCut)
            << "the next run flushes its writes again";
        EXPECT_EQ(Names(Tmp()), std::vector<std::string>{}) << "a temporary folder outlived its run";
        EXPECT_TRUE(engine::DataFolder::Override().empty());
        // A person's run may create the player's folder; clearing it keeps the check that Player()
        // is missing valid for any case that follows, whatever the order of the table.
        fs::remove_all(root.Path() / "xdg");
    }
}

TEST_F(SaveFoldersTest, ANamedFolderIsUsedAndKeptEvenForTheBot) {
    CommandLine command;
    command.autoplay = true;
    command.dataDir = (root.Path() / "bot-data").string();
    std::string error;
    std::unique_ptr<SaveFolders> folders = SaveFolders::Claim(command, error);
    ASSERT_TRUE(folders) << error;
    EXPECT_EQ(engine::DataFolder::Path(), root.Path() / "bot-data");
    // An empty path means that the claim made no folder of its own, so there is none to remove
    // when it ends.
    EXPECT_TRUE(folders->temporary().empty());
    folders.reset();
    EXPECT_TRUE(fs::is_directory(root.Path() / "bot-data"));
}

TEST_F(SaveFoldersTest, ASecondClaimOfOneDataFolderIsRefusedWhileTheFirstHoldsIt) {
    CommandLine command;
    command.dataDir = (root.Path() / "data").string();
    std::string error;
    std::unique_ptr<SaveFolders> first = SaveFolders::Claim(command, error);
    ASSERT_TRUE(first) << error;
    // The refused claim must also fill in the error, which the next line reads. The first claim is
    // still alive here, in this same process, so the lock also works between two claims of one
    // process.
    EXPECT_FALSE(SaveFolders::Claim(command, error));
    EXPECT_NE(error.find("in use by another game process"), std::string::npos) << error;
    first.reset();
    // The claim made here is a temporary object and is released again at the end of the statement.
    EXPECT_TRUE(SaveFolders::Claim(command, error)) << error;
}

// Saves killed at random moments leave temp files behind now and then; the next start removes every one
// and the record still reads back.
TEST_F(SaveFoldersTest, TheNextStartSweepsWhatKilledSavesLeftBehind) {
    const fs::path data = root.Path() / "data";
    CommandLine command;
    command.dataDir = data.string();
    {
        // The claim ends with this block, so the one after the loop can succeed. The note saved
        // here guarantees a record even if a child is killed before its first save finishes.
        std::string error;
        const auto folders = SaveFolders::Claim(command, error);
        ASSERT_TRUE(folders) << error;
        Velmora::DataSaveLoad::SaveObject("note.sav", Velmora::test::Note{"count", 0});
    }
    // A fixed seed repeats the same delays from run to run, though the point a save has reached at
    // the kill still depends on scheduling.
    std::mt19937 delays(20261223);
    for (int run = 0; run < 100; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch: it saves in an endless loop until it is killed, so
        // it cannot run on into the test code. It sets the folder directly instead of claiming it,
        // so leftovers pile up over the 100 rounds until the final claim.
        if (child == 0) {
            // If the test process dies first, the kernel kills the child too; otherwise its loop
            // would go on for good.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            engine::Log::SetQuiet(true);
            engine::DataFolder::SetOverride(data);
            for (int i = 1;; ++i)
                Velmora::DataSaveLoad::SaveObject("note.sav", Velmora::test::Note{"count", i});
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(500, 6000)(delays)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        // Waiting makes sure the child is gone before the next one starts, so there is one writer
        // at a time and none left when the folder is claimed below.
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
    }
    std::string error;
    const auto folders = SaveFolders::Claim(command, error);
    ASSERT_TRUE(folders) << error;
    for (const std::string& name : Names(data)) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    Velmora::test::ReadResult result;
    Velmora::test::ReadNote("note.sav", result);
    // Which count was saved last depends on the timing of the kills, so the test asks only that
    // some note can be read.
    EXPECT_TRUE(result.note) << "the record was lost";
}

// The real executable: a second game on a folder in use says so and stops without touching it, and a bot
// game with no folder named leaves nothing behind.
TEST_F(SaveFoldersTest, TheGameRefusesAFolderInUseAndTheBotLeavesNoTrace) {
    const fs::path data = root.Path() / "data";
    std::string error;
    // The test process holds the lock itself, so the game started below meets a folder in use by
    // another process.
    std::optional<engine::FolderLock> held = engine::FolderLock::Acquire(data, error);
    ASSERT_TRUE(held) << error;
    const auto refused = app_test::Crumbtower("--headless --autoplay --seed 3 --data-dir " + data.string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.lines.empty());
    // The lock file comes from the test's own lock; any other name would be something the refused
    // game wrote.
    EXPECT_EQ(Names(data), std::vector<std::string>{".lock"});
    held.reset();

    // The home folder named here does not exist, so a game that wrote to it would have to create
    // it, and the check below would see that.
    const ScopedEnv home("HOME", (root.Path() / "home").string());
    const auto bot = app_test::Crumbtower("--headless --autoplay --seed 3 --max-game-seconds 5");
    EXPECT_EQ(bot.exitCode, 0);
    EXPECT_EQ(bot.lines.size(), 1u);
    EXPECT_FALSE(fs::exists(Player()));
    EXPECT_FALSE(fs::exists(root.Path() / "home"));
    EXPECT_EQ(Names(Tmp()), std::vector<std::string>{});
}

}  // namespace
