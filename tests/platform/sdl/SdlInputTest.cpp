// SDL events as the window would poll them, mapped to the engine's touches and keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/SdlInput.h"

using engine::InputFrame;
using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace platform {
namespace {
// Makes SDL events by hand, passes them to SdlInput::Handle and checks the InputFrame that Poll
// fills in, so no window is needed. The fixture's Frame() plays one engine frame: it handles its
// events in order and then polls once. Touches and held keys carry over inside the input object,
// so each step of a test depends on the calls before it. Positions go in with SDL's origin at the
// top left and come out from the bottom left of a 540 by 960 screen.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Here x and y are fractions of the window from 0 to 1, not pixels. The default device is an
// ordinary one; SDL_MOUSE_TOUCHID would mark a touch that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than zero marks the events SDL sends while a key is held. The state field stays
// zero, so only the type tells a press from a release.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Simple(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    InputFrame Frame(std::initializer_list<SDL_Event> events = {}) {
        for (const SDL_Event& e : events) input.Handle(e);
        InputFrame frame;
        input.Poll(frame);
        return frame;
    }

    // GoogleTest builds the fixture anew for each test, so no finger or key stays down from one
    // test to the next.
    SdlInput input{{540, 960}};
};

void ExpectTouch(const Touch& t, int id, TouchPhase phase, Vector2 position, Vector2 delta = {}) {
    EXPECT_EQ(t.fingerId, id);
    EXPECT_EQ(t.phase, phase);
    EXPECT_FLOAT_EQ(t.position.x, position.x);
    EXPECT_FLOAT_EQ(t.position.y, position.y);
    EXPECT_FLOAT_EQ(t.deltaPosition.x, delta.x);
    EXPECT_FLOAT_EQ(t.deltaPosition.y, delta.y);
}

bool Has(const std::vector<Key>& keys, Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

TEST_F(SdlInputTest, TheLeftMouseButtonIsFingerZeroWithTheOriginAtTheBottomLeft) {
    auto f = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    ASSERT_EQ(f.touches.size(), 1u);
    ExpectTouch(f.touches[0], 0, TouchPhase::Began, {100, 760});

    f = Frame();
    ASSERT_EQ(f.touches.size(), 1u);
    ExpectTouch(f.touches[0], 0, TouchPhase::Stationary, {100, 760});

    // Two moves in one frame give one touch at the last position. Its delta runs from the previous
    // frame's (100, 760) to (130, 780), not from the stop between.
    f = Frame({MouseMotion(110, 150), MouseMotion(130, 180)});
    ASSERT_EQ(f.touches.size(), 1u);
    ExpectTouch(f.touches[0], 0, TouchPhase::Moved, {130, 780}, {30, 20});

    // The release has a position too, so the last 5 pixels still arrive as the delta of the ended
    // touch.
    f = Frame({MouseButton(SDL_MOUSEBUTTONUP, 135, 180)});
    ASSERT_EQ(f.touches.size(), 1u);
    ExpectTouch(f.touches[0], 0, TouchPhase::Ended, {135, 780}, {5, 0});

    EXPECT_TRUE(Frame().touches.empty());
}

// A touch has one phase per frame. If the release replaced the press at once, the game would never
// see the touch begin, so the end waits for the next poll.
TEST_F(SdlInputTest, AClickWithinOneFrameBeginsNowAndEndsOnTheNextFrame) {
    auto f = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), MouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    f = Frame();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(SdlInputTest, OtherButtonsHoverAndTouchCopiesOfTheMouseAreNotTouches) {
    const auto f = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), MouseMotion(50, 50),
                          MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                          Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_TRUE(f.touches.empty());
}

TEST_F(SdlInputTest, TouchFingersKeepTheirOwnIdsAndNormalisedPositionsBecomeScreenPixels) {
    // SDL's own ids are replaced by small ones starting at 1, as 0 is the mouse. The first finger
    // lands at 0.25 * 540 = 135 and (1 - 0.75) * 960 = 240.
    auto f = Frame({Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 42, 1.f, 0.f)});
    ASSERT_EQ(f.touches.size(), 2u);
    ExpectTouch(f.touches[0], 1, TouchPhase::Began, {135, 240});
    ExpectTouch(f.touches[1], 2, TouchPhase::Began, {540, 960});

    // The events come in the other order, yet the touches stay in the order in which the fingers
    // went down.
    f = Frame({Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f), Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f)});
    ASSERT_EQ(f.touches.size(), 2u);
    ExpectTouch(f.touches[0], 1, TouchPhase::Ended, {135, 240});
    ExpectTouch(f.touches[1], 2, TouchPhase::Moved, {270, 480}, {-270, -480});

    // The freed id goes to the next finger down, while the other finger keeps its own.
    f = Frame({Finger(SDL_FINGERDOWN, 7, 0.f, 1.f)});
    ASSERT_EQ(f.touches.size(), 2u);
    ExpectTouch(f.touches[0], 2, TouchPhase::Stationary, {270, 480});
    ExpectTouch(f.touches[1], 1, TouchPhase::Began, {0, 0});
}

TEST_F(SdlInputTest, SpaceTapsTheMiddleOfTheScreenAndIsAKeyToo) {
    auto f = Frame({KeyEvent(SDL_KEYDOWN, SDLK_SPACE)});
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f.touches[0].position, Vector2(270, 480));
    EXPECT_TRUE(Has(f.keysDown, Key::Space));

    // The tap ends by itself on the frame after it began, although the key is still down. From
    // then on only the held key is reported.
    f = Frame({KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1)});  // the key held down repeats: no new tap
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(Has(f.keysDown, Key::Space));
    EXPECT_TRUE(Has(f.keysHeld, Key::Space));

    f = Frame({KeyEvent(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_TRUE(f.touches.empty());
    EXPECT_FALSE(Has(f.keysHeld, Key::Space));
}

TEST_F(SdlInputTest, KeysArePressedOnceAndHeldUntilReleased) {
    const std::pair<SDL_Keycode, Key> keys[] = {{SDLK_ESCAPE, Key::Escape},
                                                {SDLK_RETURN, Key::Enter},
                                                {SDLK_KP_ENTER, Key::Enter},
                                                {SDLK_AC_BACK, Key::Back},
                                                {SDLK_BACKSPACE, Key::Backspace}};
    // Both Enter keys map to the same Key, and none of these keys makes a touch as space does.
    for (const auto& [code, key] : keys) {
        SCOPED_TRACE(code);
        auto f = Frame({KeyEvent(SDL_KEYDOWN, code)});
        EXPECT_TRUE(Has(f.keysDown, key));
        EXPECT_TRUE(Has(f.keysHeld, key));
        EXPECT_TRUE(f.touches.empty());
        f = Frame();
        EXPECT_FALSE(Has(f.keysDown, key));
        EXPECT_TRUE(Has(f.keysHeld, key));
        f = Frame({KeyEvent(SDL_KEYUP, code)});
        EXPECT_FALSE(Has(f.keysHeld, key));
    }
    // A key with no mapping is left out of the lists rather than reported as something else.
    EXPECT_TRUE(Frame({KeyEvent(SDL_KEYDOWN, SDLK_a)}).keysDown.empty());
}

TEST_F(SdlInputTest, TypedTextArrivesOnceAndSpaceTypesRatherThanTapsWhileAFieldHasTheKeyboard) {
    auto typed = [](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        return e;
    };
    auto f = Frame({typed("Jo"), typed("é")});
    // Text events of one frame are joined in order, as UTF-8: the accented letter takes two bytes.
    EXPECT_EQ(f.text, "Jo\xc3\xa9");
    EXPECT_EQ(Frame().text, "") << "text is handed over once";

    engine::Input::SetTextEntryActive(true);
    f = Frame({KeyEvent(SDL_KEYDOWN, SDLK_SPACE), typed(" ")});
    // The flag belongs to engine::Input rather than to this test's input object, so it is put back
    // before anything is checked. Left on, it would stop space from tapping in later tests.
    engine::Input::SetTextEntryActive(false);
    EXPECT_TRUE(f.touches.empty()) << "a space typed into a field is no tap";
    EXPECT_EQ(f.text, " ");
    Frame({KeyEvent(SDL_KEYUP, SDLK_SPACE)});
}

TEST_F(SdlInputTest, LosingTheFocusCancelsTheFingersThatAreDown) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    // No release follows once the focus is gone, so mouse and finger are both cancelled here and
    // dropped on the next poll instead of staying down.
    const auto f = Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Canceled);
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(SdlInputTest, ClosingTheWindowOrAQuitEventAsksToQuitFromThenOn) {
    for (const SDL_Event& e : {Simple(SDL_QUIT), WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
        // Each event gets an input of its own, since a quit request is never taken back and would
        // hide whether the second event works.
        SdlInput fresh({540, 960});
        InputFrame before;
        fresh.Poll(before);
        EXPECT_FALSE(before.quitRequested);
        fresh.Handle(e);
        EXPECT_TRUE(fresh.quitRequested());
        // Polling twice shows that reading the request does not use it up.
        for (int i = 0; i < 2; ++i) {
            InputFrame frame;
            fresh.Poll(frame);
            EXPECT_TRUE(frame.quitRequested);
        }
    }
}

}  // namespace platform
