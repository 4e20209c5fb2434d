#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class TextLabel;
class Transform;
}  // namespace engine

// Small helpers for laying out menus and HUD pieces in scene builders.
namespace UiBuilders {

// The canvas order of the panels that cover a game's HUD (the pause menu, the end of a game): above the
// HUD's own canvas, so nothing the scene adds to the HUD later shows over them.
constexpr int kCoverSortingOrder = 10;

// Anchors and pivot at one point of the parent (0..1 per axis); size and offset in pixels.
engine::RectTransform* Place(engine::GameObject* o, engine::Vector2 anchor, engine::Vector2 size,
                             engine::Vector2 offset);
// Covers the whole parent rect.
engine::RectTransform* Stretch(engine::GameObject* o);

engine::TextLabel* Label(engine::Scene& s, const std::string& name, engine::Transform* parent,
                         engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset, float fontSize,
                         const std::string& text);

// A picture that lets touches through (an icon beside a number).
engine::Image* Icon(engine::Scene& s, const std::string& name, engine::Transform* parent,
                    engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset,
                    const std::string& picture);

// A plain button with a centred caption; onClick, when given, runs the given action.
engine::Button* AddButton(engine::Scene& s, const std::string& name, engine::Transform* parent,
                          engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset,
                          const std::string& caption, std::function<void()> onClick);

}  // namespace UiBuilders
