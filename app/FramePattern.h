#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A file name for a series of pictures: one "%d" stands for the frame number and "%%" for a percent sign.
// It is filled in by hand, never handed to printf, so any other '%' is refused.
class FramePattern {
public:
    // nullopt, with the reason in `error`, for a stray '%' or more than one "%d".
    static std::optional<FramePattern> Parse(const std::string& pattern, std::string& error);

    bool hasFrameNumber() const { return hasFrameNumber_; }
    std::string For(uint64_t frame) const;

private:
    std::string before_, after_;
    bool hasFrameNumber_ = false;
};
