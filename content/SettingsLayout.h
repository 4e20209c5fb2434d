#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Scene;
class InputField;
class Slider;
class TextLabel;
class Toggle;
class Transform;
}  // namespace engine

// Lays the settings screen out from the top down: a heading per section and full-width rows under it, each
// row placed below the one before. A section of settings is a function that takes the layout and adds its
// rows (see SettingsScreen.cpp), so a new one never moves the others by hand.
class SettingsLayout {
public:
    static constexpr float kRowWidth = 480;
    static constexpr float kRowHeight = 50;

    SettingsLayout(engine::Scene& s, engine::Transform* screen, float top);

    engine::Scene& scene() const { return s_; }
    void Heading(const std::string& name, const std::string& text);
    // An empty row of the full width, with a faint band behind it.
    engine::Transform* Row(const std::string& name, float height = kRowHeight);
    // A caption at the left of a row.
    engine::TextLabel* Caption(engine::Transform* row, const std::string& name, const std::string& text);
    // A row with a caption and an on/off switch at its right.
    engine::Toggle* ToggleRow(const std::string& name, const std::string& caption);
    // A row with a caption and a 0..1 slider filling the rest of it.
    engine::Slider* SliderRow(const std::string& name, const std::string& caption);
    // A row with a caption and a one-line text field at its right (objects name+"Row", name+"Field", ...).
    engine::InputField* FieldRow(const std::string& name, const std::string& caption, float fontSize = 26);
    // A line of smaller, fainter text under the row before.
    engine::TextLabel* Note(const std::string& name, const std::string& text);

private:
    engine::Transform* Next(const std::string& name, float height, engine::Vector2 size);

    engine::Scene& s_;
    engine::Transform* screen_;
    float y_;
};
