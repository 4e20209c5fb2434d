/*
 * Turns the gap between successive Presented calls into a line of CPU and wall milliseconds; a
 * null out_ switches all of it off.
 */
#include "platform/sdl/FrameLog.h"

#include <ctime>

#include "engine/core/Log.h"

namespace platform {
namespace {
double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

FrameLog::FrameLog(const std::string& file, const std::string& rendererName) {
    if (file.empty()) return;
    out_ = std::fopen(file.c_str(), "w");
    if (!out_) {
        engine::Log::Error("The frame log '" + file + "' could not be opened; the run is not measured.");
        return;
    }
    std::fprintf(out_, "renderer %s\n", rendererName.c_str());
}

FrameLog::~FrameLog() {
    if (out_) std::fclose(out_);
}

void FrameLog::Presented() {
    if (!out_) return;
    // Both clocks are read before anything is written, so the cost of printing this line counts
    // towards the next frame.
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID), wall = Seconds(CLOCK_MONOTONIC);
    if (first_) {
        std::fprintf(out_, "first-present %.6f\n", Seconds(CLOCK_REALTIME));
        first_ = false;
    } else {
        // A CPU reading that goes from 2.000 s to 2.004 s prints as 4.000.
        std::fprintf(out_, "%.3f %.3f\n", (cpu - cpu_) * 1000, (wall - wall_) * 1000);
    }
    cpu_ = cpu;
    wall_ = wall;
}

}  // namespace platform
