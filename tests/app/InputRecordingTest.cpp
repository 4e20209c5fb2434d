#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/InputRecording.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"

namespace fs = std::filesystem;

namespace {
fs::path TempFile(const char* name) { return fs::temp_directory_path() / (std::string("crumbtower-") + name); }
}  // namespace

TEST(InputRecording, SavesAndLoadsEveryTouchBitForBit) {
    InputRecording r;
    r.seed = 18446744073709551615ull;
    r.games = 3;
    r.maxGameSeconds = 123.456f;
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
    EXPECT_EQ(back->maxGameSeconds, r.maxGameSeconds);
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
    for (const Case& c : {Case{"", "not a crumbtower recording"}, Case{"hello\n", "not a crumbtower recording"},
                          Case{"crumbtower-recording 1\nseed x\n", ":2: malformed"},
                          Case{"crumbtower-recording 1\ntouch 5 0 1 2 0 0 9\n", ":2: malformed"},
                          Case{"crumbtower-recording 1\ntouch 5 0 1 2 0 0 0\ntouch 4 0 1 2 0 0 3\n", ":3: malformed"},
                          Case{"crumbtower-recording 1\ngames 0\n", "malformed"},
                          Case{"crumbtower-recording 1\nbogus\n", "malformed"}}) {
        const fs::path path = TempFile("broken.rec");
        std::ofstream(path) << c.text;
        std::string error;
        EXPECT_FALSE(InputRecording::Load(path.string(), error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        fs::remove(path);
    }
    std::string error;
    EXPECT_FALSE(InputRecording::Load("/nonexistent/dir/x.rec", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(InputRecording, ReplayGivesTheRecordedTouchesAtTheirFrames) {
    engine::ScriptedInput script;
    script.AddTap(3, {10, 20});
    script.AddTap(7, {30, 40}, 2);
    InputRecording recording;
    std::vector<std::pair<uint64_t, engine::Touch>> live, replayed;
    {
        engine::Engine engine;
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
    ASSERT_EQ(live.size(), 4u);
    ASSERT_EQ(replayed.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(replayed[i].first, live[i].first);
        EXPECT_EQ(replayed[i].second.position, live[i].second.position);
        EXPECT_EQ(replayed[i].second.phase, live[i].second.phase);
    }
}
