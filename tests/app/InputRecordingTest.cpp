/*
 * Checks that a recording of touches comes back from disk unchanged, that text with a mistake in
 * it is refused with a message naming the place, and that replaying gives the engine the touches
 * the live run saw. The refusal tests hand text to Parse directly, or write it to a temporary file
 * for Load, and then look for a fragment in the error string. The replay test depends on order:
 * one engine fills the recording through RecordingInput, and only then does a second engine read
 * it through ReplayInput.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/InputRecording.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"

namespace fs = std::filesystem;

namespace {
// Builds a path and creates nothing. The same name gives the same path each time, so the tests
// that write a file here remove it once they have read it.
fs::path TempFile(const char* name) { return fs::temp_directory_path() / (std::string("crumbtower-") + name); }
}  // namespace

TEST(InputRecording, SavesAndLoadsEveryTouchBitForBit) {
    InputRecording r;
    // The largest unsigned 64-bit value, which a signed integer or a double on the way through the
    // file could not hold.
    r.seed = 18446744073709551615ull;
    r.games = 3;
    // Has no exact binary form, so the stored text must carry enough digits to give back the very
    // same float.
    r.maxGameSeconds = 123.456f;
    r.modifiers = {GameplayModifiers::Hardcore, GameplayModifiers::Flipcamera};
    r.launchDateTicks = 639'026'784'000'000'000;
    // Two touches share frame 6, so their order within a frame has to survive as well. The thirds
    // and the tiny negative delta would show any rounding to a fixed number of decimals.
    r.touches = {{5, {0, {270.123456f, 480.1f}, {}, engine::TouchPhase::Began}},
                 {6, {0, {270.123456f, 480.1f}, {0.5f, -1e-7f}, engine::TouchPhase::Ended}},
                 {6, {1, {1.f / 3, 2.f / 3}, {}, engine::TouchPhase::Canceled}}};
    const fs::path path = TempFile("roundtrip.rec");
    ASSERT_TRUE(r.Save(path.string()));
    std::string error;
    auto back = InputRecording::Load(path.string(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->games, 3);
    // Compared for equality and not within a tolerance: a replay that starts from slightly
    // different floats could drift away from the recorded game.
    EXPECT_EQ(back->maxGameSeconds, r.maxGameSeconds);
    EXPECT_EQ(back->modifiers, r.modifiers);
    EXPECT_EQ(back->launchDateTicks, r.launchDateTicks);
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the size of
    // one.
    ASSERT_EQ(back->touches.size(), r.touches.size());
    for (size_t i = 0; i < r.touches.size(); ++i) {
        EXPECT_EQ(back->touches[i].frame, r.touches[i].frame);
        EXPECT_EQ(back->touches[i].touch.fingerId, r.touches[i].touch.fingerId);
        EXPECT_EQ(back->touches[i].touch.position, r.touches[i].touch.position);
        EXPECT_EQ(back->touches[i].touch.deltaPosition, r.touches[i].touch.deltaPosition);
        EXPECT_EQ(back->touches[i].touch.phase, r.touches[i].touch.phase);
    }
    fs::remove(path);
}

TEST(InputRecording, RefusesBrokenFilesWithAReason) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // A touch line holds frame, finger, x, y, delta x, delta y and phase. Phase 9 is therefore out
    // of range, and a touch at frame 4 after one at frame 5 is refused because frames may not go
    // down. The launch date 4000000000000000000 still fits a signed 64-bit integer, whose limit is
    // about 9.22e18, so it is the field's own range that rules it out.
    for (const Case& c : {Case{"", "not a crumbtower recording"}, Case{"hello\n", "not a crumbtower recording"},
                          Case{"crumbtower-recording 1\nseed x\n", ":2: 'seed'"},
                          Case{"crumbtower-recording 1\ntouch 5 0 1 2 0 0 9\n", ":2: 'touch'"},
                          Case{"crumbtower-recording 1\ntouch 5 0 1 2 0 0 0\ntouch 4 0 1 2 0 0 3\n", ":3: touch"},
                          Case{"crumbtower-recording 1\ngames 0\n", ":2: 'games'"},
                          Case{"crumbtower-recording 1\nbogus\n", ":2: unknown line"},
                          Case{"crumbtower-recording 1\nmodifiers\n", ":2: 'modifiers' needs"},
                          Case{"crumbtower-recording 1\nmodifiers Hardcore Turbo\n", ":2: unknown modifier 'Turbo'"},
                          Case{"crumbtower-recording 1\nmodifiers Hardcore\nmodifiers Hardcore\n", ":3: a second"},
                          Case{"crumbtower-recording 1\nlaunch-date -5\n", ":2: 'launch-date' needs"},
                          Case{"crumbtower-recording 1\nlaunch-date 4000000000000000000\n", ":2: 'launch-date' needs"},
                          Case{"crumbtower-recording 1\nlaunch-date 1 2\n", ":2: 'launch-date' needs"},
                          Case{"crumbtower-recording 1\nlaunch-date 1\nlaunch-date 1\n", ":3: a second"}}) {
        const fs::path path = TempFile("broken.rec");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(path) << c.text;
        std::string error;
        EXPECT_FALSE(InputRecording::Load(path.string(), error)) << c.text;
        // Only a fragment is looked for, since the path of the temporary folder differs between
        // machines.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        fs::remove(path);
    }
    std::string error;
    EXPECT_FALSE(InputRecording::Load("/nonexistent/dir/x.rec", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// Each line is read whole: a word that is not entirely a number of the field's kind and range, a missing
// or extra word, or a setting given twice refuses the recording at that line.
TEST(InputRecording, RefusesEveryFieldThatIsNotExactlyANumberInRange) {
    struct Case {
        const char* line;
        const char* field;
    };
    // Several values sit just past a limit: 18446744073709551616 is one more than 64 bits hold,
    // and 100001 games is one more than the 100000 accepted in the limits test. 1e39 is too large
    // for a float (about 3.4e38), while 1e30 fits one and is refused by the range of the field. A
    // seed of -1 matters because C's unsigned parsing would quietly wrap it to the largest value.
    const Case cases[] = {
        {"seed abc", "'seed'"},           {"seed -1", "'seed'"},
        {"seed 0x1", "'seed'"},           {"seed 1 2", "'seed'"},
        {"seed", "'seed'"},               {"seed 18446744073709551616", "'seed'"},
        {"seed +3", "'seed'"},            {"seed 7x", "'seed'"},
        {"games abc", "'games'"},         {"games 2000000000", "'games'"},
        {"games -1", "'games'"},          {"games 100001", "'games'"},
        {"games 3 more", "'games'"},      {"games 1.5", "'games'"},
        {"max-game-seconds inf", "'max-game-seconds'"},
        {"max-game-seconds nan", "'max-game-seconds'"},
        {"max-game-seconds -0x1p+3", "'max-game-seconds'"},
        {"max-game-seconds 0", "'max-game-seconds'"},
        {"max-game-seconds 1e30", "'max-game-seconds'"},
        {"max-game-seconds 0x1p+200", "'max-game-seconds'"},
        {"max-game-seconds 12abc", "'max-game-seconds'"},
        {"max-game-seconds 0x", "'max-game-seconds'"},
        {"max-game-seconds 0x-1p+3", "'max-game-seconds'"},
        {"max-game-seconds 60 60", "'max-game-seconds'"},
        {"touch abc 0 1 2 0 0 0", "'touch'"},
        {"touch 0x1 0 1 2 0 0 0", "'touch'"},
        {"touch 5 0 1 2 0 0 0 extra", "'touch'"},
        {"touch 5 0 1 2 0 0", "'touch'"},
        {"touch 5 0 inf 2 0 0 0", "'touch'"},
        {"touch 5 0 1 nan 0 0 0", "'touch'"},
        {"touch 5 0 1 2 1e39 0 0", "'touch'"},
        {"touch 5 zero 1 2 0 0 0", "'touch'"},
        {"touch 5 0 1 2 0 0 -1", "'touch'"},
        {"touch -5 0 1 2 0 0 0", "'touch'"},
        {"touch 5 0 1 2 0 0 0x1", "'touch'"},
    };
    for (const Case& c : cases) {
        // The bad line comes third, after a good one, so the reported line number is checked too.
        const std::string text = std::string("crumbtower-recording 1\ntouch 1 0 0x1p+0 2.5 0 0 0\n") + c.line + "\n";
        std::string error;
        // The text is passed in directly, and "game.rec" only serves as the name that the error
        // message starts with.
        EXPECT_FALSE(InputRecording::Parse(text, "game.rec", error)) << c.line;
        EXPECT_NE(error.find(std::string("game.rec:3: ") + c.field), std::string::npos) << c.line << " -> " << error;
    }
    // The second line repeats the first with the same value, so it is the repetition itself that
    // is refused, not a conflict between two values.
    for (const char* kind : {"seed 1", "games 2", "max-game-seconds 60"}) {
        const std::string text = std::string("crumbtower-recording 1\n") + kind + "\n" + kind + "\n";
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(text, "game.rec", error)) << kind;
        EXPECT_NE(error.find("game.rec:3: a second"), std::string::npos) << error;
    }
}

TEST(InputRecording, ReadsTheLimitsAndDecimalOrHexNumbers) {
    // Each setting is at the highest value tested as valid, and the blank line must be skipped.
    // The touch mixes notations: -0x1.8p+1 is -(1.5 * 2) = -3, next to a plain 12.25. A finger id
    // may be negative, and the last phase, 4, is Canceled.
    const std::string text =
        "crumbtower-recording 1\n"
        "seed 18446744073709551615\n"
        "games 100000\n"
        "max-game-seconds 86400\n"
        "\n"
        "touch 0 -3 -0x1.8p+1 12.25 0x0p+0 -0 4\n";
    std::string error;
    const auto r = InputRecording::Parse(text, "game.rec", error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->seed, 18446744073709551615ull);
    EXPECT_EQ(r->games, 100000);
    EXPECT_EQ(r->maxGameSeconds, 86400.f);
    ASSERT_EQ(r->touches.size(), 1u);
    EXPECT_EQ(r->touches[0].touch.fingerId, -3);
    EXPECT_EQ(r->touches[0].touch.position, engine::Vector2(-3.f, 12.25f));
    EXPECT_EQ(r->touches[0].touch.phase, engine::TouchPhase::Canceled);
}

TEST(InputRecording, ReplayGivesTheRecordedTouchesAtTheirFrames) {
    engine::ScriptedInput script;
    script.AddTap(3, {10, 20});
    script.AddTap(7, {30, 40}, 2);
    InputRecording recording;
    std::vector<std::pair<uint64_t, engine::Touch>> live, replayed;
    {
        // Input and Time are read through static functions, so the first engine ends with its
        // block before the second one starts. Each run then counts its own frames, which is what
        // makes the frame numbers comparable.
        engine::Engine engine;
        // Passes the script's touches on to the engine and writes them into the recording on the
        // way.
        RecordingInput recorder(script, recording);
        engine.SetInputSource(&recorder);
        for (int i = 0; i < 10; ++i) {
            engine.Frame();
            for (const auto& t : engine::Input::touches()) live.push_back({engine::Time::frameCount(), t});
        }
    }
    {
        engine::Engine engine;
        ReplayInput replay(recording);
        engine.SetInputSource(&replay);
        for (int i = 0; i < 10; ++i) {
            engine.Frame();
            for (const auto& t : engine::Input::touches()) replayed.push_back({engine::Time::frameCount(), t});
        }
    }
    // The literal count matters: without it, two empty lists would compare as equal and the test
    // would prove nothing.
    ASSERT_EQ(live.size(), 4u);
    ASSERT_EQ(replayed.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(replayed[i].first, live[i].first);
        EXPECT_EQ(replayed[i].second.position, live[i].second.position);
        EXPECT_EQ(replayed[i].second.phase, live[i].second.phase);
    }
}
