#pragma once
#include <string>

namespace engine {

// A picture laid over a box of any size in nine parts: the corners keep their size, the edges stretch
// along their length and the middle both ways, so rounded ends stay round however long the box is.
// Sizes are in the picture's own units (its viewBox), which are screen pixels when nothing has to shrink.
struct SlicedPicture {
    std::string picture;
    float width = 1, height = 1;
    // How far in from each edge the part that keeps its size reaches.
    float left = 0, bottom = 0, right = 0, top = 0;
};

// The pictures the stock widgets are drawn with, named as images name theirs (see PictureCatalog). The
// sizes are screen pixels.
struct WidgetLooks {
    // A switch at the right end of the toggle's rect: its track, as wide as its picture's aspect makes
    // it, and the knob at the end the state points to.
    struct ToggleLook {
        std::string trackOn, trackOff, trackDisabled, knob;
        float height = 44;    // at most; never taller than the rect
        float knobInset = 3;  // between the track's edge and the knob's
    } toggle;
    // A track across the slider's rect, filled up to the knob, which is as big as the slider's handle.
    struct SliderLook {
        SlicedPicture track, fill;
        std::string knob, knobPressed;
    } slider;
    // The face of a button that has no image of its own, over its rect and `below` under it, where the
    // lip it stands on shows.
    struct ButtonLook {
        SlicedPicture face, pressed, disabled;
        float below = 5;
    } button;
};

}  // namespace engine
