/*
 * Builds the template for a floating time-change bubble. Its builder function hangs a clock icon
 * and a text label under the root, then puts the component that drives them on the root itself and
 * hands it both parts, the two colour presets and the motion settings. The presets are shared by
 * reference, while the icon, label and settings belong to each bubble.
 */
#include "content/TimeChangedBubbleTemplate.h"

#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/TimeChangedObject.h"

using namespace engine;

namespace {
// One preset per sign, shared by every bubble.
std::shared_ptr<ColorGradient> GainGradient() {
    // A static local is built on the first call and kept, so later calls hand out the same object.
    // Changing it through one bubble changes it for all of them.
    static const auto preset = std::make_shared<ColorGradient>(
        ColorGradient{"TimeGain", Color(0.75f, 1, 0.6f), Color(0.75f, 1, 0.6f), Color(0.2f, 0.8f, 0.25f),
                      Color(0.2f, 0.8f, 0.25f)});
    return preset;
}

std::shared_ptr<ColorGradient> LossGradient() {
    static const auto preset =
        std::make_shared<ColorGradient>(ColorGradient{"TimeLoss", Color(1, 0.7f, 0.6f), Color(1, 0.7f, 0.6f),
                                                      Color(0.9f, 0.15f, 0.1f), Color(0.9f, 0.15f, 0.1f)});
    return preset;
}
}  // namespace

Template MakeTimeChangedBubbleTemplate() {
    return Template("TimeChangedBubble", [](GameObject& root) {
        Scene& s = *root.scene();
        GameObject* icon = s.CreateObject("Clock", root.transform());
        // The icon goes left of the root and the text right, so the pair straddles the bubble's
        // position.
        icon->transform()->SetLocalPosition({-0.45f, 0, 0});
        auto* iconSprite = icon->AddComponent<SpriteRenderer>();
        iconSprite->shape = SpriteShape::Circle;
        iconSprite->size = {0.36f, 0.36f};
        iconSprite->styleName = "ClockIcon";
        iconSprite->sortingOrder = 20;

        GameObject* textObject = s.CreateObject("ChangeText", root.transform());
        textObject->transform()->SetLocalPosition({0.2f, 0, 0});
        auto* text = textObject->AddComponent<TextLabel>();
        text->fontSize = 0.5f;  // world units: the bubble floats in the scene, not on the canvas

        // Added after both children, because it is given pointers to their components.
        auto* bubble = root.AddComponent<TimeChangedObject>();
        bubble->objectImage = iconSprite;
        bubble->changeText = text;
        bubble->positiveColorGradient = GainGradient();
        bubble->negativeColorGradient = LossGradient();
        // The view is 12 units high: a short rise that stays on screen, with a gentle sway.
        bubble->y_offsetRange = 1.6f;
        bubble->delay = 0.15f;
        bubble->y_duration = 1.1f;
        bubble->y_curve = Ease::Out();
        bubble->x_motionRange = 0.25f;
        bubble->x_motionTimeMod = 2;
        bubble->colorCurve = Ease::In();
    });
}
