#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin at the bottom left
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Space, Escape, Enter, Back, Backspace };

// What the player did in one frame.
struct InputFrame {
    std::vector<Touch> touches;
    std::vector<Key> keysDown;  // pressed this frame
    std::vector<Key> keysHeld;
    std::string text;  // typed this frame, UTF-8
    bool quitRequested = false;
};

// Where a frame's input comes from: the window's back end, a script, a bot or a replay.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(InputFrame& frame) = 0;
};

// The per-frame touches and keys that behaviours read.
class Input {
public:
    static int touchCount() { return static_cast<int>(frame_.touches.size()); }
    static const Touch& GetTouch(int index) { return frame_.touches[static_cast<size_t>(index)]; }
    static const std::vector<Touch>& touches() { return frame_.touches; }
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool quitRequested() { return frame_.quitRequested; }
    static const std::string& inputString() { return frame_.text; }
    // Set while a text field has the keyboard, so the back end sends Space as a typed space and not as the
    // tap it stands for during play.
    static bool textEntryActive() { return textEntry_; }
    static void SetTextEntryActive(bool active) { textEntry_ = active; }

    // The engine sets each frame's input before any behaviour runs.
    static void SetFrame(InputFrame frame) { frame_ = std::move(frame); }
    static const InputFrame& frame() { return frame_; }

private:
    static inline InputFrame frame_{};
    static inline bool textEntry_ = false;
};

}  // namespace engine
