/*
 * Splits a picture file name at its one %d into the text before and after, so filling in a frame
 * number is plain joining and no format string is ever run.
 */
#include "app/FramePattern.h"

std::optional<FramePattern> FramePattern::Parse(const std::string& pattern, std::string& error) {
    FramePattern p;
    for (size_t i = 0; i < pattern.size(); ++i) {
        std::string& out = p.hasFrameNumber_ ? p.after_ : p.before_;
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (next == '%') {
            out += '%';
        } else if (next == 'd' && !p.hasFrameNumber_) {
            p.hasFrameNumber_ = true;
        } else {
            const std::string found = next == 'd'    ? "a second %d"
                                      : next == '\0' ? "a '%' at the end"
                                                     : "'%" + std::string(1, next) + "'";
            error = "'" + pattern +
                    "' may hold one %d (the frame number) and %% (a percent sign) but no other " +
                    "'%' conversion; it has " + found;
            return std::nullopt;
        }
        // Steps over the character after the '%' as well. For "a%%d" the second '%' is used up
        // here, so the 'd' is plain text and the name is "a%d".
        ++i;
    }
    return p;
}

std::string FramePattern::For(uint64_t frame) const {
    return hasFrameNumber_ ? before_ + std::to_string(frame) + after_ : before_;
}
