/*
 * Checks how a slider turns numbers and finger positions into its value, and when it tells its
 * listeners. Values set by code and by touch are both kept inside the range and, if asked, made
 * whole. An untouched slider runs from 0 to 1 and starts at 0, which several tests rely on. Setter
 * results are read back at once, while touches pass through engine frames first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Slider.h"

using namespace engine;

TEST(Slider, ValueIsClampedAndRoundedForWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2, while 7.5 gives 8.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4}, {0, 10, true, 2.5f, 2},
        {0, 10, true, 12, 10},       {-5, 5, false, -6, -5}, {2, 8, true, 7.5f, 8},
    };
    for (const Case& c : cases) {
        Engine engine;
        UiTestScene ui(engine);
        auto* slider = ui.Add<Slider>("s", {0, 0, 200, 20});
        // The maximum goes first: in the 2 to 8 case a minimum of 2 would otherwise lie above the
        // default maximum of 1 for a moment.
        slider->SetMaxValue(c.max);
        slider->SetMinValue(c.min);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.input);
        EXPECT_FLOAT_EQ(slider->value(), c.expected)
            << c.min << ".." << c.max << " whole " << c.whole << " set " << c.input;
    }
}

TEST(Slider, NotifiesOnlyRealChangesAndNeverWithoutNotify) {
    std::vector<float> seen;
    Engine engine;
    UiTestScene ui(engine);
    auto* slider = ui.Add<Slider>("s", {0, 0, 200, 20});
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // Equal to the stored value, so it is silent. The comparison is made after clamping, which is
    // why 3 below is silent too.
    slider->SetValue(0.5f);
    slider->SetValue(2);  // clamped to 1
    slider->SetValue(3);  // still 1
    EXPECT_EQ(seen, (std::vector<float>{1}));
}

TEST(Slider, NarrowingTheRangeReclampsTheValue) {
    std::vector<float> seen;
    Engine engine;
    UiTestScene ui(engine);
    auto* slider = ui.Add<Slider>("s", {0, 0, 200, 20});
    slider->SetMaxValue(10);
    slider->SetValue(8);
    // Added once the value is 8, so the list holds just the drop to 5.
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetMaxValue(5);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
    EXPECT_EQ(seen, (std::vector<float>{5}));
}

TEST(Slider, TheValueFollowsTheFingerAlongTheKnobsTravel) {
    // A rect from x 100 to 300. The knob's centre stops its radius in from each end, which is the handle
    // radius at most and never more than half the rect's height.
    struct Case {
        float height, handleRadius, fingerX, expected;
    };
    // At height 40 the radius 19 counts in full and the travel is 119 to 281, so 159.5 gives 40.5
    // / 162 = 0.25. At height 20 it is cut to 10, giving 110 to 290.
    const Case cases[] = {
        {40, 19, 119, 0},    {40, 19, 281, 1}, {40, 19, 200, 0.5f}, {40, 19, 159.5f, 0.25f}, {40, 19, 105, 0},
        {40, 19, 295, 1},    {40, 19, 40, 0},  {40, 19, 900, 1},    {20, 19, 110, 0},        {20, 19, 290, 1},
        {20, 19, 200, 0.5f}, {40, 0, 100, 0},  {40, 0, 300, 1},     {40, 0, 150, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", radius " << c.handleRadius
                                        << ", finger at " << c.fingerX);
        Engine engine;
        UiTestScene ui(engine);
        auto* slider = ui.Add<Slider>("s", {100, 100, 200, c.height});
        slider->handleRadius = c.handleRadius;
        const float y = 100 + c.height / 2;
        // The press lands inside the slider to start the drag there; some of the positions that
        // follow, such as 40 and 900, are outside the rect.
        ui.Touch(TouchPhase::Began, {200, y});
        ui.Touch(TouchPhase::Moved, {c.fingerX, y});
        EXPECT_NEAR(slider->normalizedValue(), c.expected, 1e-4f);
        ui.Touch(TouchPhase::Ended, {c.fingerX, y});
    }
}

TEST(Slider, PressAndDragSetTheValueFromTheFingersX) {
    std::vector<float> seen;
    Engine engine;
    UiTestScene ui(engine);
    auto* slider = ui.Add<Slider>("s", {100, 100, 200, 20});  // the knob's centre runs from 110 to 290
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    ui.Touch(TouchPhase::Began, {155, 110});
    // (155 - 110) / 180 of the range is 25. In the same way 254 gives 144 / 180, or 80.
    EXPECT_FLOAT_EQ(slider->value(), 25);
    ui.Touch(TouchPhase::Moved, {254, 300});  // off the slider vertically: still dragging it
    EXPECT_FLOAT_EQ(slider->value(), 80);
    ui.Touch(TouchPhase::Moved, {500, 110});
    EXPECT_FLOAT_EQ(slider->value(), 100);
    // The lift's position counts as well, so the final value is 0 and not 100.
    ui.Touch(TouchPhase::Ended, {0, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // Whole numbers make this exact comparison of floats possible.
    EXPECT_EQ(seen, (std::vector<float>{25, 80, 100, 0}));
}

TEST(Slider, NonInteractableSliderIgnoresTheFinger) {
    Engine engine;
    UiTestScene ui(engine);
    auto* slider = ui.Add<Slider>("s", {100, 100, 200, 20});
    slider->interactable = false;
    ui.Touch(TouchPhase::Began, {250, 110});
    ui.Touch(TouchPhase::Moved, {280, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0);
}
