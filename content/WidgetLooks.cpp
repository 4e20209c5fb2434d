#include "content/WidgetLooks.h"

engine::WidgetLooks GameWidgetLooks() {
    engine::WidgetLooks looks;
    looks.toggle.trackOn = "ToggleTrackOn";
    looks.toggle.trackOff = "ToggleTrackOff";
    looks.toggle.trackDisabled = "ToggleTrackDisabled";
    looks.toggle.knob = "Knob";

    // A 40 × 16 capsule: its round ends keep their size, the straight run between them stretches.
    const auto bar = [](const char* picture) { return engine::SlicedPicture{picture, 40, 16, 8, 8, 8, 8}; };
    looks.slider.track = bar("SliderTrack");
    looks.slider.fill = bar("SliderFill");
    looks.slider.knob = "Knob";
    looks.slider.knobPressed = "KnobPressed";

    // A 64 × 69 face with corners of radius 21 and a lip of 5 under it.
    const auto face = [](const char* picture) {
        return engine::SlicedPicture{picture, 64, 69, 24, 29, 24, 26};
    };
    looks.button.face = face("PlainButton");
    looks.button.pressed = face("PlainButtonPressed");
    looks.button.disabled = face("PlainButtonDisabled");
    looks.button.below = 5;
    return looks;
}
