/*
 * Places rows with a single cursor, y_, which starts at -top and sinks as rows are added.
 * Headings, rows and notes go through Next, which puts an object at the cursor and then moves the
 * cursor past it; the toggle, slider and field rows add a caption and a control to a plain Row.
 * The order of calls is therefore the order on the screen.
 */
#include "content/SettingsLayout.h"

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {
constexpr float kGap = 4;
constexpr float kCaptionWidth = 190;
}  // namespace

SettingsLayout::SettingsLayout(Scene& s, Transform* screen, float top) : s_(s), screen_(screen), y_(-top) {}

// With top = 100, a first heading lands at -104 and leaves the cursor at -148; a row of 50 there
// leaves it at -202. The height moves the cursor and size shapes the object, so callers keep
// size.y equal to height.
Transform* SettingsLayout::Next(const std::string& name, float height, Vector2 size) {
    GameObject* o = s_.CreateObject(name, screen_);
    UiBuilders::Place(o, {0.5f, 1}, size, {0, y_});
    y_ -= height + kGap;
    return o->transform();
}

void SettingsLayout::Heading(const std::string& name, const std::string& text) {
    // One more gap sets the section off from the row above.
    y_ -= kGap;
    Transform* at = Next(name, 40, {kRowWidth, 40});
    TextLabel* label = UiBuilders::Label(s_, name + "Text", at, {0, 0.5f}, {kRowWidth, 40}, {4, 0}, 30,
                                         "<b>" + text + "</b>");
    label->alignment = TextLabel::Alignment::Left;
    label->color = Color(1, 0.85f, 0.3f, 1);
}

Transform* SettingsLayout::Row(const std::string& name, float height) {
    Transform* row = Next(name, height, {kRowWidth, height});
    row->gameObject()->AddComponent<Image>()->color = Color(1, 1, 1, 0.08f);
    return row;
}

TextLabel* SettingsLayout::Caption(Transform* row, const std::string& name, const std::string& text) {
    TextLabel* label =
        UiBuilders::Label(s_, name, row, {0, 0.5f}, {kCaptionWidth, kRowHeight}, {16, 0}, 26, text);
    label->alignment = TextLabel::Alignment::Left;
    return label;
}

Toggle* SettingsLayout::ToggleRow(const std::string& name, const std::string& caption) {
    Transform* row = Row(name + "Row");
    TextLabel* label = Caption(row, name + "Caption", caption);
    // A switch is narrow, so the caption grows from 190 to 340. It then ends at 16 + 340 = 356,
    // short of the switch at 480 - 16 - 100 = 364.
    label->gameObject()->GetComponent<RectTransform>()->sizeDelta = {kRowWidth - 140, kRowHeight};
    GameObject* o = s_.CreateObject(name, row);
    UiBuilders::Place(o, {1, 0.5f}, {100, 44}, {-16, 0});
    return o->AddComponent<Toggle>();
}

Slider* SettingsLayout::SliderRow(const std::string& name, const std::string& caption) {
    Transform* row = Row(name + "Row");
    Caption(row, name + "Caption", caption);
    GameObject* o = s_.CreateObject(name, row);
    // 480 - 190 - 40 = 250 wide, so the slider runs from 210 to 460, just right of the caption's
    // end at 206.
    UiBuilders::Place(o, {1, 0.5f}, {kRowWidth - kCaptionWidth - 40, 40}, {-20, 0});
    return o->AddComponent<Slider>();
}

InputField* SettingsLayout::FieldRow(const std::string& name, const std::string& caption, float fontSize) {
    Transform* row = Row(name + "Row");
    Caption(row, name + "Caption", caption);
    GameObject* o = s_.CreateObject(name + "Field", row);
    UiBuilders::Place(o, {1, 0.5f}, {270, 44}, {-16, 0});
    o->AddComponent<Image>()->color = Color(1, 1, 1, 0.9f);
    auto* field = o->AddComponent<InputField>();
    // 16 narrower than the box, which leaves 8 free on each side.
    TextLabel* text =
        UiBuilders::Label(s_, name + "Text", o->transform(), {0.5f, 0.5f}, {254, 44}, {0, 0}, fontSize, "");
    text->alignment = TextLabel::Alignment::Left;
    text->color = Color(0.15f, 0.12f, 0.1f, 1);
    field->textComponent = text;
    return field;
}

TextLabel* SettingsLayout::Note(const std::string& name, const std::string& text) {
    // Takes back 2 of the gap of 4: after a row from -148 to -198 the cursor moves from -202 to
    // -200.
    y_ += kGap - 2;  // belongs to the row above
    Transform* at = Next(name, 28, {kRowWidth, 28});
    TextLabel* label =
        UiBuilders::Label(s_, name + "Text", at, {0, 0.5f}, {kRowWidth, 28}, {16, 0}, 20, text);
    label->alignment = TextLabel::Alignment::Left;
    label->color = Color(1, 1, 1, 0.7f);
    return label;
}
