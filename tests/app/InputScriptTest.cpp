/*
 * Plays text scripts of taps, drags and key presses through a real engine and compares what the
 * game could read in each frame with lists written out by hand. Parsed turns the text into a
 * script, Play runs it for a number of frames and collects touches and keys, and Screen lets the
 * expected positions be written in the script's own pixels. The other tests run no frames: they
 * check the last frame a script reaches and the messages from Parse and Load, which point to the
 * line at fault.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/storage/TempFolder.h"

using engine::Key;
using engine::TouchPhase;
using engine::Vector2;

namespace {
// One touch as read in one frame. The defaulted comparison is exact on floats, so it suits
// positions that need no arithmetic over several steps; the drag cases compare field by field with
// a tolerance instead.
struct Seen {
    uint64_t frame;
    int finger;
    Vector2 position;
    Vector2 delta;
    TouchPhase phase;
    bool operator==(const Seen&) const = default;
};

// Holds one entry for each key in each frame, so a key held for three frames would appear three
// times in keysHeld.
struct Played {
    std::vector<Seen> touches;
    std::vector<std::pair<uint64_t, Key>> keysDown, keysHeld;
};

// Runs frames with the script as the only input and notes what the behaviours would have read.
Played Play(InputScript& script, int frames) {
    Played p;
    engine::Engine engine;
    // The engine gets a pointer to the input inside the script, so the script has to outlive the
    // frames run here.
    engine.SetInputSource(&script.input());
    for (int i = 0; i < frames; ++i) {
        engine.Frame();
        // Read after Frame(), so that the number belongs to the frame whose touches and keys are
        // collected below.
        const uint64_t f = engine::Time::frameCount();
        for (const engine::Touch& t : engine::Input::touches())
            p.touches.push_back({f, t.fingerId, t.position, t.deltaPosition, t.phase});
        for (Key k : engine::Input::frame().keysDown) p.keysDown.push_back({f, k});
        for (Key k : engine::Input::frame().keysHeld) p.keysHeld.push_back({f, k});
    }
    // Cleared so that the engine is left with no pointer into the caller's script.
    engine.SetInputSource(nullptr);
    return p;
}

// Uses EXPECT because a gtest ASSERT can only return from a function without a result. On a parse
// error the caller gets an empty script, and the test goes on to fail on its counts instead of
// reading an empty optional.
InputScript Parsed(const std::string& text) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, "test.script", error);
    EXPECT_TRUE(script) << error;
    return script ? std::move(*script) : InputScript{};
}

// The script's pixels count from the top left; the engine's from the bottom left.
Vector2 Screen(float x, float y) {
    // With a height of 960, the script's (100, 200) becomes (100, 760). The top left corner (0, 0)
    // becomes (0, 960).
    return {x, static_cast<float>(engine::Screen::height()) - y};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}
}  // namespace

TEST(InputScript, TapsAndDragsBecomeTouchesAtTheirFrames) {
    struct Case {
        const char* text;
        std::vector<Seen> expected;
    };
    const Vector2 none{};
    // Going from (20, 10) to (100, 50) in four steps moves 20 right and 10 down each time, which
    // is (20, -10) for the engine. The height cancels out in the subtraction.
    const Vector2 dragStep = (Screen(100, 50) - Screen(20, 10)) / 4;
    // A tap begins at its frame and ends in the next one. A drag over N frames ends N frames after
    // it began, so frame 5 with 4 steps gives Began at 5, Moved at 6 to 8 and Ended at 9; the last
    // touch still carries a step of movement. With one step there is no Moved at all. Tabs, blank
    // lines, comments, carriage returns and upper case in the action must make no difference.
    const std::vector<Case> cases = {
        {"3 tap 100 200",
         {{3, 0, Screen(100, 200), none, TouchPhase::Began},
          {4, 0, Screen(100, 200), none, TouchPhase::Ended}}},
        {"# a comment line\n\n  2\ttap 0 0   # the top left corner\r\n",
         {{2, 0, Screen(0, 0), none, TouchPhase::Began}, {3, 0, Screen(0, 0), none, TouchPhase::Ended}}},
        {"1 TAP 540 960",
         {{1, 0, Screen(540, 960), none, TouchPhase::Began},
          {2, 0, Screen(540, 960), none, TouchPhase::Ended}}},
        {"5 drag 20 10 100 50 4",
         {{5, 0, Screen(20, 10), none, TouchPhase::Began},
          {6, 0, Screen(20, 10) + dragStep, dragStep, TouchPhase::Moved},
          {7, 0, Screen(20, 10) + dragStep * 2, dragStep, TouchPhase::Moved},
          {8, 0, Screen(20, 10) + dragStep * 3, dragStep, TouchPhase::Moved},
          {9, 0, Screen(100, 50), dragStep, TouchPhase::Ended}}},
        {"2 drag 10 10 30 70 1",
         {{2, 0, Screen(10, 10), none, TouchPhase::Began},
          {3, 0, Screen(30, 70), Screen(30, 70) - Screen(10, 10), TouchPhase::Ended}}},
        // Fingers that are down together get different ids; a lifted finger's id is free again afterwards.
        {"2 tap 1 1\n2 tap 2 2\n3 tap 3 3\n4 tap 4 4",
         {{2, 0, Screen(1, 1), none, TouchPhase::Began},
          {2, 1, Screen(2, 2), none, TouchPhase::Began},
          {3, 0, Screen(1, 1), none, TouchPhase::Ended},
          {3, 1, Screen(2, 2), none, TouchPhase::Ended},
          {3, 2, Screen(3, 3), none, TouchPhase::Began},
          {4, 2, Screen(3, 3), none, TouchPhase::Ended},
          {4, 0, Screen(4, 4), none, TouchPhase::Began},
          {5, 0, Screen(4, 4), none, TouchPhase::Ended}}},
        {"1 drag 0 0 0 30 3\n2 tap 9 9",
         {{1, 0, Screen(0, 0), none, TouchPhase::Began},
          {2, 0, Screen(0, 10), Screen(0, 10) - Screen(0, 0), TouchPhase::Moved},
          {2, 1, Screen(9, 9), none, TouchPhase::Began},
          {3, 0, Screen(0, 20), Screen(0, 10) - Screen(0, 0), TouchPhase::Moved},
          {3, 1, Screen(9, 9), none, TouchPhase::Ended},
          {4, 0, Screen(0, 30), Screen(0, 10) - Screen(0, 0), TouchPhase::Ended}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript script = Parsed(c.text);
        // Twelve frames run past the end of the longest case, which lifts at frame 9, so a touch
        // that failed to end would show up as an extra entry.
        const Played played = Play(script, 12);
        ASSERT_EQ(played.touches.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const Seen& got = played.touches[i];
            const Seen& want = c.expected[i];
            EXPECT_EQ(got.frame, want.frame) << i;
            EXPECT_EQ(got.finger, want.finger) << i;
            EXPECT_EQ(got.phase, want.phase) << i;
            // The tolerance covers the rounding from splitting a drag into steps: a position built
            // up from steps need not match one computed directly to the last bit.
            EXPECT_NEAR(got.position.x, want.position.x, 1e-3) << i;
            EXPECT_NEAR(got.position.y, want.position.y, 1e-3) << i;
            EXPECT_NEAR(got.delta.x, want.delta.x, 1e-3) << i;
            EXPECT_NEAR(got.delta.y, want.delta.y, 1e-3) << i;
        }
        // The last frame is the one in which the last finger lifts, not the one its line names.
        EXPECT_EQ(script.lastFrame(), c.expected.back().frame);
        EXPECT_TRUE(played.keysDown.empty());
    }
}

TEST(InputScript, KeysArePressedForOneFrameAndSpaceAlsoTapsTheMiddle) {
    struct Case {
        const char* text;
        Key key;
        bool tapsTheMiddle;
    };
    // The names are written in different cases on purpose, since key names are matched without
    // regard to case.
    for (const Case& c : {Case{"4 key escape", Key::Escape, false}, Case{"4 key Enter", Key::Enter, false},
                          Case{"4 key BACK", Key::Back, false}, Case{"4 key space", Key::Space, true}}) {
        SCOPED_TRACE(c.text);
        InputScript script = Parsed(c.text);
        const Played played = Play(script, 8);
        // The same single entry is expected for down and held: the key goes down in frame 4 and is
        // already released in frame 5.
        const std::vector<std::pair<uint64_t, Key>> once = {{4, c.key}};
        EXPECT_EQ(played.keysDown, once);
        EXPECT_EQ(played.keysHeld, once);
        const Vector2 middle = Screen(static_cast<float>(engine::Screen::width()) / 2,
                                      static_cast<float>(engine::Screen::height()) / 2);
        // The tap that comes with space lasts one frame longer than the key, since its finger
        // lifts in frame 5.
        const std::vector<Seen> tap = {{4, 0, middle, {}, TouchPhase::Began},
                                       {5, 0, middle, {}, TouchPhase::Ended}};
        EXPECT_EQ(played.touches, c.tapsTheMiddle ? tap : std::vector<Seen>{});
    }
}

TEST(InputScript, RefusesABadLineWithItsNumberAndWhy) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    for (const Case& c : {
             Case{"tap 1 2", "test.script:1: a line starts with its frame"},
             Case{"0 tap 1 2", ":1: a line starts with its frame"},
             Case{"+5 tap 1 2", ":1: a line starts with its frame"},
             Case{"5.0 tap 1 2", ":1: a line starts with its frame"},
             Case{"99999999999999 tap 1 2", ":1: a line starts with its frame"},
             Case{"# fine\n\n7", ":3: frame 7 has no action"},
             Case{"7 jump 1 2", ":1: unknown action 'jump'"},
             Case{"7 tap 1", ":1: tap takes X Y, found 1 value"},
             Case{"7 tap 1 2 3", ":1: tap takes X Y, found 3 values"},
             Case{"7 tap 1 x", ":1: 'x' is not a number"},
             Case{"7 tap 1,5 2", ":1: '1,5' is not a number"},
             Case{"7 tap 0x10 2", ":1: '0x10' is not a number"},
             Case{"7 tap nan 2", ":1: 'nan' is not a number"},
             Case{"7 tap 1 inf", ":1: 'inf' is not a number"},
             Case{"7 tap 541 2", ":1: (541, 2) is off the screen"},
             Case{"7 tap -1 2", ":1: (-1, 2) is off the screen"},
             Case{"7 tap 5 960.5", ":1: (5, 960.5) is off the screen"},
             Case{"7 drag 1 2 3 4", ":1: drag takes X1 Y1 X2 Y2 FRAMES, found 4 values"},
             Case{"7 drag 1 2 3 4 0", ":1: '0' is not a number of frames"},
             Case{"7 drag 1 2 3 4 2.5", ":1: '2.5' is not a number of frames"},
             Case{"7 drag 1 2 600 4 3", ":1: (600, 4) is off the screen"},
             Case{"7 key", ":1: key takes a key name, found 0 values"},
             Case{"7 key f1", ":1: unknown key 'f1'"},
             Case{"7 key space escape", ":1: key takes a key name, found 2 values"},
             Case{"10 tap 1 2\n\n# later\n9 tap 1 2",
                  ":4: frame 9 comes after frame 10; frames must not go down"},
             Case{"1 tap 1 2\n2 tap 1 2 # ok\n3 tap 1 2 extra", ":3: tap takes X Y, found 3 values"},
         }) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "test.script", error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(InputScript, EqualFramesOnNeighbouringLinesAreFine) {
    std::string error;
    // Both taps from frame 5 lift in frame 6, and the key is pressed in that frame too, so the
    // script ends at 6.
    const auto script = InputScript::Parse("5 tap 1 1\n5 key escape\n5 tap 2 2\n6 key enter\n", "s", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->lastFrame(), 6u);
}

TEST(InputScript, LoadsFromAFileAndRefusesWhatIsNotOne) {
    engine::test::TempFolder dir;
    // Returns a string by value, which is why the cases below store std::string and not a pointer
    // that would dangle.
    const auto path = [&](const char* name) { return (dir.Path() / name).string(); };
    WriteFile(path("good.script"), "# Play, then drop a part\n60 tap 270 490\n200 key space\n");
    WriteFile(path("empty.script"), "");
    WriteFile(path("bad.script"), "60 tap 270 490\n61 tap 270\n");
    std::filesystem::create_directory(path("folder.script"));
    // Opening a FIFO for reading normally waits until something writes to it, so a Load that did
    // not check the kind of file first would hang here instead of failing.
    ASSERT_EQ(mkfifo(path("fifo.script").c_str(), 0600), 0);

    std::string error;
    const auto good = InputScript::Load(path("good.script"), error);
    ASSERT_TRUE(good) << error;
    // The space key at frame 200 also taps the middle, and that finger lifts at 201.
    EXPECT_EQ(good->lastFrame(), 201u);
    const auto empty = InputScript::Load(path("empty.script"), error);
    ASSERT_TRUE(empty) << error;
    // An empty file is a valid script that does nothing, unlike an empty recording, which is
    // refused.
    EXPECT_EQ(empty->lastFrame(), 0u);

    struct Case {
        std::string file;
        std::string fragment;
    };
    for (const Case& c :
         {Case{path("bad.script"), path("bad.script") + ":2: tap takes X Y"},
          Case{path("missing.script"), "no such file"}, Case{path("folder.script"), "not a regular file"},
          Case{path("fifo.script"), "not a regular file"}}) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(InputScript::Load(c.file, error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}
