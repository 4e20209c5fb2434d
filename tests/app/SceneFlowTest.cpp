// Whole scenes of the real game with its designer data, driven by input scripts and the bot: the flow
// from one behaviour to the next that no single behaviour's test sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "ScriptedRun.h"
#include "content/ReturningPlayer.h"
#include "engine/core/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/CoinGrantHook.h"
#include "game/rules/GameTimer.h"
#include "game/rules/NumberText.h"
#include "game/rules/ScoreSystem.h"
#include "game/stacking/PartSpawner.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

using app_test::ScriptedRun;

namespace {
constexpr int kFramesPerSecond = 60;

// Where a person would tap to hit an object's rect, in a script's pixels (from the top left).
std::string ScriptPoint(const std::string& objectName) {
    const engine::Vector2 centre = ScriptedRun::Find<engine::RectTransform>(objectName)->rect().center();
    return std::to_string(centre.x) + " " +
           std::to_string(static_cast<float>(engine::Screen::height()) - centre.y);
}

// The whole numbers a label shows, whatever words and tags surround them.
std::vector<long> NumbersIn(const std::string& text) {
    std::vector<long> numbers;
    const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stol(it->str()));
    return numbers;
}

bool Shows(const std::string& text, long value) {
    const std::vector<long> numbers = NumbersIn(text);
    return std::find(numbers.begin(), numbers.end(), value) != numbers.end();
}

float TopY(const SandwichStack& stack) {
    return stack.GetTopSandwich()->transform()->position().y;
}
}  // namespace

TEST(SceneFlow, AScriptedTapOnATitleButtonOpensItsScene) {
    struct Case {
        const char* button;  // null: a tap on empty space
        const char* scene;
    };
    for (const Case& c : {Case{"PlayButton", "StackingGame"},
                          Case{"HalloweenButton", "HalloweenStackingGame"}, Case{nullptr, "TitleScene"}}) {
        SCOPED_TRACE(c.button ? c.button : "empty space");
        ScriptedRun run;
        content_test::ReturningPlayer(ScriptedRun::kNow);
        ASSERT_NO_FATAL_FAILURE(run.Start("TitleScene", ""));
        run.engine().RunFrames(kFramesPerSecond);  // the menu slides into place
        const std::string at = c.button ? ScriptPoint(c.button) : "270 940";
        const uint64_t frame = engine::Time::frameCount() + 30;
        ASSERT_NO_FATAL_FAILURE(
            run.UseScript("# a person taps the title\n" + std::to_string(frame) + " tap " + at + "\n"));
        run.engine().RunFrames(60);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
        if (std::string(c.scene) != "TitleScene") {
            ASSERT_NE(ScriptedRun::Find<PartSpawner>(), nullptr);
            EXPECT_NE(ScriptedRun::Find<PartSpawner>()->ActivePart(), nullptr) << "the first part swings";
        }
    }
}

TEST(SceneFlow, WhenTimeRunsOutTheCameraComesDownThenThePanelShowsScoreAndCoinsAndTheBestIsKept) {
    ScriptedRun run(12);
    AutoplayBot& bot = run.StartWithBot(1.0f);
    run.engine().Frame();
    const auto coins = run.content().wallet->Currency("Coins");
    const int balanceBefore = coins->count;
    engine::Transform* camera = ScriptedRun::Named("Main Camera")->transform();
    engine::GameObject* panel = ScriptedRun::Named("EndPanel");
    ASSERT_NE(panel, nullptr);
    const float restY = run.content().tuning->endRestY;

    bool expired = false;
    std::optional<float> submitted;
    const auto expiry = GameTimer::OnTimeExpiredStatic.Add([&] {
        expired = true;
        bot.SetPlaying(false);
    });
    const auto submission = ScoreSystem::OnScoreSubmission.Add([&](float s) { submitted = s; });
    std::optional<int> endCoins;
    const auto grant = CoinGrantHook::AddCurency.Add([&](int c) { endCoins = c; });
    for (int i = 0; i < 20 * 60 * kFramesPerSecond && !expired; ++i) {
        run.engine().Frame();
        if (!expired) {
            ASSERT_FALSE(panel->activeInHierarchy()) << "the panel shows while the game is on";
        }
    }
    ASSERT_TRUE(expired);
    const float cameraAtEnd = camera->position().y;
    EXPECT_GT(cameraAtEnd, restY + 3) << "the bot's tower should have lifted the camera";

    // The end move carries the camera down to the plate; the panel shows once the move is over.
    engine::Transform* target = ScriptedRun::Named("CameraTarget")->transform();
    int framesToPanel = 0;
    for (; framesToPanel < 30 * kFramesPerSecond && !panel->activeInHierarchy(); ++framesToPanel)
        run.engine().Frame();
    ASSERT_TRUE(panel->activeInHierarchy()) << "the end panel never showed";
    EXPECT_GT(framesToPanel, kFramesPerSecond) << "the move down takes its time";
    EXPECT_NEAR(target->position().y, restY, 1e-3) << "the panel shows before the move is over";
    EXPECT_LT(camera->position().y, (cameraAtEnd + restY) / 2) << "the camera is not on its way down";
    // The camera's damping brings it the rest of the way while the panel stays.
    for (int i = 0; i < 3 * kFramesPerSecond; ++i) run.engine().Frame();
    EXPECT_NEAR(camera->position().y, restY, 0.2f);
    EXPECT_TRUE(panel->activeInHierarchy());

    ASSERT_TRUE(submitted.has_value());
    const float score = *submitted;
    EXPECT_NEAR(score, SandwichStack::MaxHeightReached() * 100, 1e-3);
    EXPECT_EQ(ScriptedRun::Find<engine::TextLabel>("ScoreText")->text, NumberText::F0(score));
    ASSERT_TRUE(endCoins.has_value());
    EXPECT_GT(*endCoins, 0);
    EXPECT_GE(coins->count, balanceBefore + *endCoins) << "the end-of-game coins are paid (and the height's)";
    // The panel tells every coin the game earned: the score's and the height's.
    EXPECT_TRUE(Shows(ScriptedRun::Find<engine::TextLabel>("CoinsText")->text, coins->count - balanceBefore))
        << ScriptedRun::Find<engine::TextLabel>("CoinsText")->text << " vs " << coins->count - balanceBefore;
    EXPECT_TRUE(Shows(ScriptedRun::Find<engine::TextLabel>("BalanceText")->text, coins->count))
        << ScriptedRun::Find<engine::TextLabel>("BalanceText")->text << " vs " << coins->count;

    // Kept on the disk: read back after the store has looked at another folder and come back.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("LocalPlayerHighScore"), score);
    {
        engine::test::TempFolder elsewhere;
        engine::DataFolder::SetOverride(elsewhere.Path());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("LocalPlayerHighScore"));
        engine::DataFolder::SetOverride(run.dataFolder());
    }
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("LocalPlayerHighScore"), score);
    GameTimer::OnTimeExpiredStatic.Remove(expiry);
    ScoreSystem::OnScoreSubmission.Remove(submission);
    CoinGrantHook::AddCurency.Remove(grant);
}

TEST(SceneFlow, TheSpawnPointKeepsItsHeightAboveTheTopOfTheStack) {
    ScriptedRun run(3);
    run.StartWithBot(1.0f);
    run.engine().Frame();
    const float above = run.content().tuning->heightAboveStack;
    auto* stack = ScriptedRun::Find<SandwichStack>();
    auto* spawner = ScriptedRun::Find<PartSpawner>();
    engine::Transform* spawnPoint = ScriptedRun::Named("SpawnLocation")->transform();
    const float firstTop = TopY(*stack);
    const float tolerance = 0.06f;  // the spawn point follows moves of the top larger than 5 cm

    bool expired = false;
    const auto expiry = GameTimer::OnTimeExpiredStatic.Add([&] { expired = true; });
    int badFrames = 0;
    for (int i = 0; i < 20 * 60 * kFramesPerSecond && !expired && stack->GetStackSize() < 25; ++i) {
        run.engine().Frame();
        const float expected = TopY(*stack) + above;
        if (std::fabs(spawnPoint->position().y - expected) > tolerance && badFrames++ < 5)
            ADD_FAILURE() << "frame " << engine::Time::frameCount() << ": spawn point at "
                          << spawnPoint->position().y << ", top of the stack at " << TopY(*stack);
        // The swinging part keeps to the spawn point (a frame behind when the point has just moved).
        if (SandwichStackPart* part = spawner->ActivePart()) {
            EXPECT_NEAR(part->transform()->position().y, spawnPoint->position().y, tolerance);
        }
    }
    GameTimer::OnTimeExpiredStatic.Remove(expiry);
    EXPECT_GT(TopY(*stack), firstTop + 3) << "the bot's tower should have grown by metres";
    EXPECT_EQ(badFrames, 0);
}

TEST(SceneFlow, TheSwingGetsFasterWithTheStackAndTheTimeAsTheCurvesSay) {
    ScriptedRun run(8);  // a seed whose bot game lasts over two minutes
    AutoplayBot& bot = run.StartWithBot(1.0f);
    run.engine().Frame();
    const StackingTuning& tuning = *run.content().tuning;
    auto* stack = ScriptedRun::Find<SandwichStack>();
    auto* spawner = ScriptedRun::Find<PartSpawner>();

    // Every motion curve turns back once per unit of its time, give or take a tenth; the measured time
    // between two turns, times the speed the curves give, is that unit.
    struct Window {
        float expectedSpeed = 0;
        std::vector<float> turnGaps;
    };
    auto watchSwing = [&](float seconds) {
        Window w;
        bot.SetPlaying(false);
        // NaN for "not seen yet": std::optional<float> trips GCC's maybe-uninitialized at -O3.
        float previousX = std::nanf(""), previousTurn = std::nanf("");
        float previousDx = 0;
        engine::ObjectId part{};
        int entries = stack->GetStackSize();
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
            run.engine().Frame();
            SandwichStackPart* active = spawner->ActivePart();
            if (!active || active->id() != part || stack->GetStackSize() != entries) {
                // A new part or a landing restarts the watch: both move the swing's phase at once.
                part = active ? active->id() : engine::ObjectId{};
                entries = stack->GetStackSize();
                previousX = previousTurn = std::nanf("");
                previousDx = 0;
                continue;
            }
            const float x = active->transform()->position().x;
            const float now = engine::Time::time();
            if (!std::isnan(previousX)) {
                const float dx = x - previousX;
                if (dx * previousDx < 0) {
                    if (!std::isnan(previousTurn)) w.turnGaps.push_back(now - previousTurn);
                    previousTurn = now;
                }
                if (dx != 0) previousDx = dx;
            }
            previousX = x;
            w.expectedSpeed = tuning.partSpeedCurve.Evaluate(static_cast<float>(entries)) *
                              tuning.speedIncreaseOverTime.Evaluate(now);
        }
        bot.SetPlaying(true);
        return w;
    };

    // The bot plays until each moment, then lets the part swing untouched for a few seconds.
    struct Moment {
        const char* name;
        int entries;
        float gameSeconds;
    };
    std::vector<Window> windows;
    for (const Moment& m : {Moment{"at the start", 0, 0}, Moment{"on a taller stack", 30, 0},
                            Moment{"later in the game", 0, 120}}) {
        SCOPED_TRACE(m.name);
        for (int i = 0; i < 10 * 60 * kFramesPerSecond && GameTimer::Instance->timeRemaining() > 0 &&
                        (stack->GetStackSize() < m.entries || engine::Time::time() < m.gameSeconds);
             ++i)
            run.engine().Frame();
        ASSERT_GT(GameTimer::Instance->timeRemaining(), 5) << "the bot's game ended too soon to tell";
        windows.push_back(watchSwing(4.0f));
        const Window& w = windows.back();
        ASSERT_GE(w.turnGaps.size(), 2u);
        for (float gap : w.turnGaps) {
            const float unit = gap * w.expectedSpeed;
            EXPECT_GT(unit, 0.9f) << "turns " << gap << " s apart at speed " << w.expectedSpeed;
            EXPECT_LT(unit, 1.25f) << "turns " << gap << " s apart at speed " << w.expectedSpeed;
        }
    }
    // Each moment's designer curves ask for a faster swing than the one before, by a margin the checks
    // above would see if a curve were left out.
    EXPECT_GT(windows[1].expectedSpeed, 1.3f * windows[0].expectedSpeed);
    EXPECT_GT(windows[2].expectedSpeed, 1.3f * windows[1].expectedSpeed);
}
