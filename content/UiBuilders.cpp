/*
 * Creates and lays out the basic pieces of a menu. Place and Stretch add the rect to an object
 * that exists already, while Label, Icon and AddButton create their own object through Placed and
 * then add the visible component. AddButton builds on Label for its caption and also wires the
 * click sound.
 */
#include "content/UiBuilders.h"

#include <utility>

#include "content/SceneAudio.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace UiBuilders {

RectTransform* Place(GameObject* o, Vector2 anchor, Vector2 size, Vector2 offset) {
    auto* rt = o->AddComponent<RectTransform>();
    // One point serves as both anchors and pivot, so the offset is measured from the matching
    // point of the parent. An anchor of (1, 1) with offset (-16, -16) leaves 16 pixels to the top
    // and right edges.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(offset);
    return rt;
}

RectTransform* Stretch(GameObject* o) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // With the anchors at opposite corners this is added to the parent's size, so zero means an
    // exact fit.
    rt->sizeDelta = {0, 0};
    return rt;
}

namespace {
// Pixels on each side of a button's caption.
constexpr float kCaptionMargin = 10;

GameObject* Placed(Scene& s, const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                   Vector2 offset) {
    GameObject* o = s.CreateObject(name, parent);
    Place(o, anchor, size, offset);
    return o;
}
}  // namespace

TextLabel* Label(Scene& s, const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                 Vector2 offset, float fontSize, const std::string& text) {
    auto* label = Placed(s, name, parent, anchor, size, offset)->AddComponent<TextLabel>();
    label->fontSize = fontSize;
    label->text = text;
    return label;
}

Image* Icon(Scene& s, const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
            Vector2 offset, const std::string& picture) {
    auto* image = Placed(s, name, parent, anchor, size, offset)->AddComponent<Image>();
    image->picture = picture;
    image->raycastTarget = false;
    return image;
}

// The face depends on proportion: at a height of 76 the limit is 114, so a button 145 wide gets
// the wide face. A width of exactly 1.5 times the height gets it too.
Button* AddButton(Scene& s, const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                  Vector2 offset, const std::string& caption, std::function<void()> onClick) {
    GameObject* o = Placed(s, name, parent, anchor, size, offset);
    // Near-square buttons get the square face, whose corners a wide one would squash.
    o->AddComponent<Image>()->picture = size.x < size.y * 1.5f ? "SquareButton" : "Button";
    auto* button = o->AddComponent<Button>();
    // Wired whether or not an action is given, so buttons wired later by their caller still have
    // the sound.
    SceneAudio::WireButtonSound(button);
    if (onClick) button->onClick.Wire(std::move(onClick));  // none: the caller wires its own
    // A long caption is made smaller to fit its rect: the margin keeps it off the face's rim.
    const Vector2 captionSize{size.x - 2 * kCaptionMargin, size.y};
    // The font size follows the height: a 300 by 90 button gets a caption rect 280 wide and a size
    // of 40.5.
    TextLabel* text = Label(s, name + "Caption", o->transform(), {0.5f, 0.5f}, captionSize, {0, 0},
                            size.y * 0.45f, "<b>" + caption + "</b>");
    text->color = Color(0.18f, 0.1f, 0.05f, 1);
    return button;
}

}  // namespace UiBuilders
