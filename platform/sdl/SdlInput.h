#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace platform {

// Turns SDL events into the engine's per-frame input. The left mouse button is finger 0; each SDL touch
// finger gets the lowest free id from 1; Space taps the middle of the screen (Began, then Ended the next
// frame). A finger reports Began, then Moved or Stationary each frame, then Ended; losing the window's
// focus cancels the fingers that are down. Positions are pixels of the logical screen, origin bottom left.
// Space, Escape, Enter and Back are reported as keys; closing the window (or SIGTERM, which SDL turns into
// a quit event) asks the game to quit.
class SdlInput final : public engine::InputSource {
public:
    explicit SdlInput(engine::Vector2 logicalSize) : size_(logicalSize) {}

    // One event, as polled before the frame. Mouse events are expected in logical pixels (SDL converts
    // them once a logical size is set) and touch positions normalised to the logical area.
    void Handle(const SDL_Event& event);
    // Everything since the previous Poll.
    void Poll(engine::InputFrame& frame) override;

    bool quitRequested() const { return quit_; }

private:
    enum class Origin { Mouse, Touch, SpaceTap };
    struct Finger {
        Origin origin;
        SDL_FingerID sdlId = 0;
        int id = 0;
        engine::Vector2 position, reported;
        bool began = true;    // down since the last Poll, not reported yet
        bool lifted = false;  // up since the last Poll (after its Began has been reported)
        bool canceled = false;
    };

    Finger* Find(Origin origin, SDL_FingerID sdlId);
    void Press(Origin origin, SDL_FingerID sdlId, engine::Vector2 at);
    void Move(Origin origin, SDL_FingerID sdlId, engine::Vector2 at);
    void Release(Origin origin, SDL_FingerID sdlId, engine::Vector2 at);
    int FreeId() const;
    void KeyDown(engine::Key key);
    void KeyUp(engine::Key key);

    engine::Vector2 FromMouse(int x, int y) const {
        return {static_cast<float>(x), size_.y - static_cast<float>(y)};
    }
    engine::Vector2 FromNormalized(float x, float y) const { return {x * size_.x, (1 - y) * size_.y}; }

    engine::Vector2 size_;
    std::vector<Finger> fingers_;
    std::vector<engine::Key> keysDown_, keysHeld_;
    std::string text_;
    bool quit_ = false;
};

}  // namespace platform
