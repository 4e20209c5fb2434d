// The measuring log of a window run, as scripts/bench reads it.
#include "platform/sdl/FrameLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

namespace {
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

TEST(FrameLog, NamesTheRendererThenTheFirstPresentThenEachFramesCosts) {
    engine::test::TempFolder folder;
    const auto file = folder.Path() / "frames.txt";
    const int frames = 4;
    {
        // The log lives only in this block, so it is closed and its lines are in the file before
        // they are read.
        platform::FrameLog log(file.string(), "opengl (GL: llvmpipe)");
        for (int i = 0; i < frames; ++i) {
            // volatile keeps the compiler from dropping the loop, so each frame has some CPU time
            // to measure.
            volatile double spin = 0;
            for (int k = 0; k < 200000; ++k) spin = spin + k;  // a frame's worth of CPU
            log.Presented();
        }
    }
    const auto lines = LinesOf(file);
    // Four frames give five lines: the renderer, the first present, and one line of costs for each
    // of the three frames after it.
    ASSERT_EQ(lines.size(), static_cast<size_t>(frames + 1));
    EXPECT_EQ(lines[0], "renderer opengl (GL: llvmpipe)");
    double firstPresent = 0;
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "first-present %lf", &firstPresent), 1) << lines[1];
    // A clock counting from the machine's start would give a far smaller number; this bound lies
    // in 2017.
    EXPECT_GT(firstPresent, 1.5e9);  // seconds since 1970, so the caller can set it against its start
    for (size_t i = 2; i < lines.size(); ++i) {
        double cpu = -1, wall = -1;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%lf %lf", &cpu, &wall), 2) << lines[i];
        EXPECT_GT(cpu, 0);
        EXPECT_GT(wall, 0);
    }
}

TEST(FrameLog, WithoutAFileItWritesNothingAndAFileThatCannotBeOpenedIsReported) {
    engine::LogCapture log;
    {
        // An empty path means that no log was asked for, so nothing is reported either.
        platform::FrameLog none("", "software");
        none.Presented();
    }
    EXPECT_TRUE(log.Lines().empty());
    {
        platform::FrameLog unwritable("/no-such-folder/frames.txt", "software");
        unwritable.Presented();
    }
    // Reported exactly once, although a frame was presented after the file failed to open.
    EXPECT_EQ(log.Count("/no-such-folder/frames.txt"), 1);
}
