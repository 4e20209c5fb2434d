#pragma once
#include <cstdio>
#include <string>

namespace platform {

// What a window run costs, for scripts/bench: a line "renderer NAME", then at the first present a line
// "first-present T" (T the wall clock in seconds since 1970, which the caller compares with when it
// started the process), then one line per presented frame "CPU WALL": milliseconds of whole-process CPU
// time (every thread, the GL rasteriser's too) and of wall time since the frame before. Does nothing when
// the file name is empty; a file that cannot be opened is logged once and the run goes on.
class FrameLog {
public:
    FrameLog(const std::string& file, const std::string& rendererName);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // After each SDL_RenderPresent.
    void Presented();

private:
    std::FILE* out_ = nullptr;
    bool first_ = true;
    double cpu_ = 0, wall_ = 0;
};

}  // namespace platform
