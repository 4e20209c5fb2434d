#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

// Input given ahead of time, frame by frame (tests, recorded games).
class ScriptedInput final : public InputSource {
public:
    void AddTouch(uint64_t frame, Touch touch) { script_[frame].touches.push_back(touch); }
    void AddKeyDown(uint64_t frame, Key key) { script_[frame].keysDown.push_back(key); }
    // A tap: the finger goes down and comes up a frame later at the same spot.
    void AddTap(uint64_t frame, Vector2 position, int fingerId = 0) {
        AddTouch(frame, {fingerId, position, {}, TouchPhase::Began});
        AddTouch(frame + 1, {fingerId, position, {}, TouchPhase::Ended});
    }
    void Poll(InputFrame& frame) override {
        auto it = script_.find(Time::frameCount());
        if (it != script_.end()) frame = it->second;
    }

private:
    std::map<uint64_t, InputFrame> script_;
};

}  // namespace engine
