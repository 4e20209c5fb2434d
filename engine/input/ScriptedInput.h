#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

// Input given ahead of time, frame by frame (tests, recorded games, a person's input script). It adds to
// whatever else the frame already holds, so it can play alongside a window's own input.
class ScriptedInput final : public InputSource {
public:
    void AddTouch(uint64_t frame, Touch touch) { script_[frame].touches.push_back(touch); }
    // Pressed, and held for that frame only.
    void AddKeyDown(uint64_t frame, Key key) {
        script_[frame].keysDown.push_back(key);
        script_[frame].keysHeld.push_back(key);
    }
    void AddText(uint64_t frame, const std::string& text) { script_[frame].text += text; }
    // A tap: the finger goes down and comes up a frame later at the same spot.
    void AddTap(uint64_t frame, Vector2 position, int fingerId = 0) {
        AddDrag(frame, position, position, 1, fingerId);
    }
    // The finger goes down at `from` on `frame`, moves in equal steps and comes up at `to` `frames` frames
    // later (at least one).
    void AddDrag(uint64_t frame, Vector2 from, Vector2 to, uint64_t frames, int fingerId = 0) {
        if (frames < 1) frames = 1;
        AddTouch(frame, {fingerId, from, {}, TouchPhase::Began});
        Vector2 previous = from;
        for (uint64_t k = 1; k <= frames; ++k) {
            const float along = static_cast<float>(k) / static_cast<float>(frames);
            const Vector2 at = k == frames ? to : from + (to - from) * along;
            AddTouch(frame + k,
                     {fingerId, at, at - previous, k == frames ? TouchPhase::Ended : TouchPhase::Moved});
            previous = at;
        }
    }
    void Poll(InputFrame& frame) override {
        auto it = script_.find(Time::frameCount());
        if (it == script_.end()) return;
        const InputFrame& given = it->second;
        frame.touches.insert(frame.touches.end(), given.touches.begin(), given.touches.end());
        frame.keysDown.insert(frame.keysDown.end(), given.keysDown.begin(), given.keysDown.end());
        frame.keysHeld.insert(frame.keysHeld.end(), given.keysHeld.begin(), given.keysHeld.end());
        frame.text += given.text;
        frame.quitRequested = frame.quitRequested || given.quitRequested;
    }
    // The last frame that has any input; 0 when there is none.
    uint64_t lastFrame() const { return script_.empty() ? 0 : script_.rbegin()->first; }

private:
    std::map<uint64_t, InputFrame> script_;
};

}  // namespace engine
