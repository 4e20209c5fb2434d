/*
 * Collects SDL events between frames and hands them over as one input frame. Handle only updates
 * state: presses, moves and lifts go into the finger list, keys and text into their own buffers.
 * Poll then turns each finger into one touch entry per frame and empties what counts for a single
 * frame. Because a finger stays listed until its lift has been reported, a tap shorter than a
 * frame still arrives as a beginning and an end.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <optional>

namespace platform {
using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}
}  // namespace

// Skips lifted fingers, so a late move or a second release cannot change an end that is waiting to
// be reported.
SdlInput::Finger* SdlInput::Find(Origin origin, SDL_FingerID sdlId) {
    for (Finger& f : fingers_)
        if (f.origin == origin && f.sdlId == sdlId && !f.lifted) return &f;
    return nullptr;
}

// With ids 1 and 3 in the list this gives 2. Lifted fingers still count until Poll erases them, so
// an id is not reused before its end has been reported. Starting at 1 leaves 0 to the mouse.
int SdlInput::FreeId() const {
    for (int id = 1;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }))
            return id;
}

void SdlInput::Press(Origin origin, SDL_FingerID sdlId, Vector2 at) {
    // A press of a finger that is still down, or whose lift has not been reported yet, is dropped.
    for (const Finger& f : fingers_)
        if (f.origin == origin && f.sdlId == sdlId) return;
    // Position and reported both start at the press point, so the first delta counts from there.
    // Space taps draw their id from the same pool as touch fingers.
    Finger f{origin, sdlId, origin == Origin::Mouse ? 0 : FreeId(), at, at};
    fingers_.push_back(f);
}

void SdlInput::Move(Origin origin, SDL_FingerID sdlId, Vector2 at) {
    if (Finger* f = Find(origin, sdlId)) f->position = at;
}

// Only marks the finger; Poll erases it once the end has been reported.
void SdlInput::Release(Origin origin, SDL_FingerID sdlId, Vector2 at) {
    if (Finger* f = Find(origin, sdlId)) {
        f->position = at;
        f->lifted = true;
    }
}

// A press is noted for one frame in keysDown_, while keysHeld_ keeps the key, once, until KeyUp. A
// key pressed and released between two polls therefore still shows up as down.
void SdlInput::KeyDown(Key key) {
    keysDown_.push_back(key);
    if (std::find(keysHeld_.begin(), keysHeld_.end(), key) == keysHeld_.end()) keysHeld_.push_back(key);
}

void SdlInput::KeyUp(Key key) {
    std::erase(keysHeld_, key);
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (Finger& f : fingers_) {
                    // A finger that was already lifted keeps its normal end instead of becoming a
                    // cancel.
                    if (f.lifted) continue;
                    f.lifted = true;
                    f.canceled = true;
                }
            }
            break;
        // Touch screens also send mouse events for their fingers (and the other way round); those
        // copies are left out, so each finger counts once.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Press(Origin::Mouse, 0, FromMouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Release(Origin::Mouse, 0, FromMouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Move(Origin::Mouse, 0, FromMouse(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Press(Origin::Touch, e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Move(Origin::Touch, e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Release(Origin::Touch, e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            // Auto-repeat sends further key-down events while a key is held; only the first one
            // counts as a press.
            if (e.key.repeat) break;
            if (const auto key = KeyOf(e.key.keysym.sym)) {
                KeyDown(*key);
                // While text is being entered, Space is a character and must not tap the screen as
                // well. Press and release come together here, and Poll spreads them over two
                // frames.
                if (*key == Key::Space && !engine::Input::textEntryActive()) {
                    const Vector2 centre = size_ / 2;
                    Press(Origin::SpaceTap, 0, centre);
                    Release(Origin::SpaceTap, 0, centre);
                }
            }
            break;
        case SDL_TEXTINPUT:
            text_ += e.text.text;
            break;
        case SDL_KEYUP:
            if (const auto key = KeyOf(e.key.keysym.sym)) KeyUp(*key);
            break;
        default:
            break;
    }
}

void SdlInput::Poll(engine::InputFrame& frame) {
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = *it;
        // A finger pressed at x = 10 and moved to 14 before this poll begins at 14 with no delta;
        // the next delta counts from 14. A lift or cancel that is already marked waits for the
        // next poll.
        if (f.began) {
            // Down and up within one frame: Began now, the lift on the next frame.
            frame.touches.push_back({f.id, f.position, {}, TouchPhase::Began});
            f.began = false;
            f.reported = f.position;
            ++it;
            continue;
        }
        // Movement since the last report, however many motion events came in between: from 14 by
        // way of 20 to 17 gives 3.
        const Vector2 delta = f.position - f.reported;
        if (f.lifted) {
            frame.touches.push_back(
                {f.id, f.position, delta, f.canceled ? TouchPhase::Canceled : TouchPhase::Ended});
            // Erasing frees the id and lets the same SDL finger be pressed again; the returned
            // iterator is already the next finger.
            it = fingers_.erase(it);
            continue;
        }
        const bool moved = delta.sqrMagnitude() > 0;
        frame.touches.push_back(
            {f.id, f.position, delta, moved ? TouchPhase::Moved : TouchPhase::Stationary});
        f.reported = f.position;
        ++it;
    }
    frame.keysDown.insert(frame.keysDown.end(), keysDown_.begin(), keysDown_.end());
    frame.keysHeld.insert(frame.keysHeld.end(), keysHeld_.begin(), keysHeld_.end());
    // Held keys are not cleared here, since they last until their key-up.
    keysDown_.clear();
    frame.text += text_;
    text_.clear();
    // Adds to a request already in the frame instead of overwriting it. quit_ is not reset, so
    // later polls repeat the request.
    frame.quitRequested = frame.quitRequested || quit_;
}

}  // namespace platform
