// --script and picture series through the real executable, as a person or CI runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/GameProcess.h"
#include "app/InputRecording.h"
#include "content/ReturningPlayer.h"
#include "engine/core/Screen.h"
#include "engine/storage/ScopedEnv.h"
#include "platform/sdl/RenderedPicture.h"

namespace fs = std::filesystem;
using namespace app_test;
using platform::test::RenderedPicture;

namespace {
// The unnamed stream closes at the end of the statement, so the text is on the disk before a game
// is started to read it.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A missing folder gives an empty set, and a set compares the same whatever order the folder was
// read in.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
    return names;
}

// A recorded game's taps as a person would write them down.
std::string AsScript(const InputRecording& recording) {
    // Only the start of each touch is written, since a script's tap brings its own lift. Recorded
    // touches count y from the bottom and scripts from the top, so a touch at y 100 is written as
    // the screen height minus 100.
    std::string script = "# the bot's game, one tap a line\n";
    for (const InputRecording::Entry& e : recording.touches)
        if (e.touch.phase == engine::TouchPhase::Began)
            script += std::to_string(e.frame) + " tap " + std::to_string(e.touch.position.x) + " " +
                      std::to_string(static_cast<float>(engine::Screen::height()) - e.touch.position.y) +
                      "\n";
    return script;
}
}  // namespace

TEST(ScriptCommand, ABadLineStopsEveryKindOfRunWithItsLineNumber) {
    TempDir dir;
    WriteFile(dir / "bad.txt", "# fine so far\n60 tap 270 490\n\n75 tap 270\n");
    // The empty string stands for a normal run in a window. All three modes share one folder, so a
    // file left by any of them would fail the checks from then on.
    for (const std::string& mode :
         {std::string("--headless"), "--screenshot " + (dir / "shot.png"), std::string()}) {
        SCOPED_TRACE(mode.empty() ? "window" : mode);
        // With no display the window could not open anyway; the script is refused before that.
        const engine::test::ScopedEnv noDisplay("DISPLAY", std::nullopt);
        const ProcessRun run =
            Crumbtower(mode + " --script " + (dir / "bad.txt") + " --data-dir " + (dir / "data"));
        // The script is refused with 2, while a data folder in use ends the game with 1, so the
        // code tells the two apart.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find("bad.txt:4: tap takes X Y, found 1 value"), std::string::npos)
            << run.errors;
        EXPECT_TRUE(run.lines.empty());
        EXPECT_FALSE(fs::exists(dir / "shot.png"));
        EXPECT_FALSE(fs::exists(dir / "data")) << "a refused script leaves no trace";
    }
}

// Runs one script three ways: drawn to a series of pictures, headless, and with a file name
// pattern that must be refused.
TEST(ScriptCommand, ASeriesOfPicturesIsNamedByItsFrames) {
    TempDir dir;
    WriteFile(dir / "play.txt", "60 tap 270 490  # Play\n90 tap 270 300\n");
    fs::create_directory(dir / "shots");
    content_test::ReturningPlayer(dir / "data", kFixedNow);
    const ProcessRun run =
        Crumbtower("--script " + (dir / "play.txt") + " --screenshot " + (dir / "shots/at-%d.png") +
                   " --every 50 --frames 120 --data-dir " + (dir / "data"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Every 50 frames gives 50 and 100; the run stops at 120, which is no multiple of 50, and its
    // last frame gets a picture as well.
    EXPECT_EQ(FilesIn(dir / "shots"), (std::set<std::string>{"at-50.png", "at-100.png", "at-120.png"}));
    for (const char* name : {"at-50.png", "at-100.png", "at-120.png"}) {
        const RenderedPicture picture((dir.path / "shots" / name).string());
        ASSERT_TRUE(picture.loaded()) << name;
        EXPECT_EQ(picture.width(), engine::Screen::width());
        EXPECT_EQ(picture.height(), engine::Screen::height());
    }

    // The same script headless ends in the stacking scene that Play opened.
    const ProcessRun headless =
        Crumbtower("--headless --script " + (dir / "play.txt") + " --data-dir " + (dir / "data"));
    // No frame count is given here, so the script decides when the run ends: the last tap is at
    // frame 90, which makes 151 frames in all.
    ASSERT_EQ(headless.exitCode, 0) << headless.errors;
    ASSERT_EQ(headless.lines.size(), 1u);
    EXPECT_EQ(headless.lines[0]["scene"], "StackingGame");
    EXPECT_EQ(headless.lines[0]["frames"], 90 + 1 + 60) << "the last tap's lift and a second more";

    // A pattern with another conversion is refused before anything runs.
    const ProcessRun refused =
        Crumbtower("--script " + (dir / "play.txt") + " --screenshot " + (dir / "shots/%s-%d.png") +
                   " --every 50 --data-dir " + (dir / "data2"));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.errors.find("'%s'"), std::string::npos) << refused.errors;
    // This folder name is used by no other run in the test, so its absence shows that the refused
    // run never got as far as its saves.
    EXPECT_FALSE(fs::exists(dir / "data2"));
}

// Records a bot's game, turns its touches into a script and plays that with the same seed. The
// score must come out exactly equal, so this fails if a tap lands on another frame or place, or if
// the game depends on anything beyond seed and input.
TEST(ScriptCommand, ABotGameWrittenDownAsAScriptPlaysTheSameGameToItsEnd) {
    TempDir dir;
    const ProcessRun bot = Crumbtower("--headless --autoplay --skill 1 --seed 3 --record " +
                                      (dir / "bot.rec") + " --data-dir " + (dir / "bot"));
    ASSERT_EQ(bot.exitCode, 0) << bot.errors;
    ASSERT_EQ(bot.lines.size(), 1u);
    const auto& game = bot.lines[0];
    // The frame count is used below as the moment the game ended, which holds only if no limit cut
    // the game short.
    ASSERT_FALSE(game.contains("capped"));
    std::string error;
    const auto recording = InputRecording::Load(dir / "bot.rec", error);
    ASSERT_TRUE(recording) << error;
    WriteFile(dir / "bot.txt", AsScript(*recording));

    // The later runs are timed from this frame: 600 frames more are ten seconds at 60 frames a
    // second, enough for the end of the game to play out.
    const int endFrame = game["frames"];
    const std::string play = "--seed 3 --scene StackingGame --script " + (dir / "bot.txt");
    const ProcessRun scripted =
        Crumbtower("--headless " + play + " --frames " + std::to_string(endFrame + 600) + " --data-dir " +
                   (dir / "scripted"));
    ASSERT_EQ(scripted.exitCode, 0) << scripted.errors;
    ASSERT_EQ(scripted.lines.size(), 1u);
    EXPECT_EQ(scripted.lines[0]["scene"], "StackingGame");
    // Comparing the whole array also checks that exactly one score was reported, not just that the
    // right one is among them.
    EXPECT_EQ(scripted.lines[0]["scores"], nlohmann::ordered_json::array({game["score"]}));

    // The best score is on the disk where the next launch reads it.
    std::ifstream prefsFile(dir / "scripted/prefs.json");
    // With exceptions off, a missing or broken file gives a discarded value, which the next line
    // turns into a plain test failure.
    const auto prefs = nlohmann::json::parse(prefsFile, nullptr, false);
    ASSERT_FALSE(prefs.is_discarded());
    EXPECT_EQ(prefs["LocalPlayerHighScore"]["value"], game["score"]);

    // Just before the end the panel's place shows the game; a few seconds after, the end panel covers it.
    const auto picture = [&](int frames, const std::string& name) {
        // Each picture is a new run from the first frame with a data folder of its own, so the
        // second does not start with the best score the first has saved.
        const ProcessRun run = Crumbtower(play + " --screenshot " + (dir / name) + " --frames " +
                                          std::to_string(frames) + " --data-dir " + (dir / ("data-" + name)));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return (dir / name);
    };
    // Half a second before the end and ten seconds after it.
    const RenderedPicture before(picture(endFrame - 30, "before.png")),
        after(picture(endFrame + 600, "after.png"));
    ASSERT_TRUE(before.loaded());
    ASSERT_TRUE(after.loaded());
    // The panel's left margin (430 pixels from the top), clear of its words and of the tower.
    const engine::Vector2 margin{60, static_cast<float>(engine::Screen::height()) - 430}, half{10, 30};
    const auto brightness = [](engine::Color c) { return (c.r + c.g + c.b) / 3; };
    // The two limits leave a gap between 0.35 and 0.5, so a margin that looks the same in both
    // pictures cannot pass both checks.
    EXPECT_GT(brightness(before.Average(margin, half)), 0.5f);
    EXPECT_LT(brightness(after.Average(margin, half)), 0.35f);
}
