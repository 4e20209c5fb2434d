#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptedInput.h"

// Input a person writes down ahead of time, one action a line, in the pixels of the 540×960 screen counted
// from its top left (as in a screenshot):
//   FRAME tap X Y                      finger down at FRAME, up the frame after
//   FRAME drag X1 Y1 X2 Y2 N           finger down at FRAME, moves in equal steps, up N frames later
//   FRAME key space|escape|enter|back  pressed at FRAME (space also taps the middle, as in the window)
// Frame 1 is the first frame the game runs; frames never go down from one line to the next. '#' starts a
// comment; blank lines are skipped. Each touch takes the lowest finger id not down at that moment.
class InputScript {
public:
    static constexpr uint64_t kMaxFrame = 60ull * 60 * 60 * 24;  // a day at 60 frames a second

    // nullopt, with "NAME:LINE: reason" in `error`, for the first line that is not one of the above.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& name,
                                            std::string& error);
    // The same from a file; also nullopt when it cannot be read or is not a regular file.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // The frame of the script's last input (a lift included); 0 for a script with nothing in it.
    uint64_t lastFrame() const { return input_.lastFrame(); }
    engine::ScriptedInput& input() { return input_; }

private:
    int FreeFinger(uint64_t frame, uint64_t until);

    engine::ScriptedInput input_;
    std::vector<uint64_t> fingerDownUntil_;  // by finger id: the frame its lift is given
};
