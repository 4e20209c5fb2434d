#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace platform {
using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {
Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

Color Darker(Color c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

Color Lighter(Color c, float amount) {
    return Mix(c, Color(1, 1, 1, c.a), amount);
}

float ScreenHeight() {
    return static_cast<float>(engine::Screen::height());
}

// Screen pixels (origin bottom left, as rects and touches are) to target pixels (origin top left).
Affine ScreenToTarget() {
    return {{0, ScreenHeight()}, {1, 0}, {0, -1}};
}

Color Faded(Color c, float alpha) {
    return WithAlpha(c, c.a * alpha);
}

// The rect shrunk about its centre to the picture's width-to-height ratio.
Rect Fitted(const Rect& rect, float aspect) {
    if (!(aspect > 0) || rect.height <= 0) return rect;
    const float w = std::min(rect.width, rect.height * aspect), h = w / aspect;
    return {rect.center().x - w / 2, rect.center().y - h / 2, w, h};
}
}  // namespace

void UiRenderer::Draw() {
    painter_.SetTransform(ScreenToTarget());
    painter_.SetTint(Color::white());
    for (const engine::UIElement& element : engine::UIDrawOrder::Collect()) DrawElement(element);
    painter_.SetClip(nullptr);
}

void UiRenderer::DrawElement(const engine::UIElement& element) {
    if (element.alpha <= 0) return;
    if (element.clip) {
        const Rect c = *element.clip;
        const SDL_Rect clip{static_cast<int>(std::floor(c.x)),
                            static_cast<int>(std::floor(ScreenHeight() - c.y - c.height)),
                            static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
        painter_.SetClip(&clip);
    } else {
        painter_.SetClip(nullptr);
    }
    const Rect rect = element.rectTransform->rect();
    DrawImage(element, rect);
    DrawWidget(element, rect);
    if (const auto* label = element.object->GetComponent<engine::TextLabel>(); label && label->enabled()) {
        painter_.Flush();
        text_.Draw(painter_, *label, rect, element.alpha);
    }
}

void UiRenderer::DrawImage(const engine::UIElement& element, const Rect& rect) {
    const auto* image = element.object->GetComponent<engine::Image>();
    if (!image || !image->enabled()) return;
    Color color = Faded(image->color, element.alpha);
    // An image that is a button's face shows the press and the disabled state.
    if (const auto* button = element.object->GetComponent<engine::Button>()) {
        if (!button->IsInteractable())
            color = Faded(Mix(color, Color(0.6f, 0.6f, 0.65f, color.a), 0.6f), 0.6f);
        else if (button->isPressed())
            color = Darker(color, 0.15f);
    }
    if (color.a <= 0) return;
    const float fill = image->fillAmount();
    if (image->picture.empty()) {
        painter_.Fill(Shapes::Rectangle({rect.x + rect.width * fill / 2, rect.center().y},
                                        {rect.width * fill / 2, rect.height / 2}),
                      color);
        return;
    }
    Rect r = rect;
    if (image->preserveAspect) r = Fitted(rect, pictures_.Aspect(image->picture));
    const Picture& picture = pictures_.Get(image->picture, r.width * scale_, r.height * scale_);
    if (picture.opaque)
        SDL_SetTextureBlendMode(picture.texture, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const float x1 = r.x + r.width * fill, y1 = r.y + r.height;
    SDL_FRect uv = picture.uv;
    uv.w *= fill;
    painter_.Texture(picture.texture, {Vector2{r.x, r.y}, Vector2{x1, r.y}, Vector2{x1, y1}, Vector2{r.x, y1}},
                     {color, color, color, color}, uv);
}

void UiRenderer::DrawWidget(const engine::UIElement& element, const Rect& rect) {
    const engine::GameObject& o = *element.object;
    const float a = element.alpha;
    const Color ink = Faded(Color(0.12f, 0.14f, 0.25f, 0.85f), a);
    if (const auto* toggle = o.GetComponent<engine::Toggle>(); toggle && toggle->enabled()) {
        // A switch at the right end of the toggle's rect.
        const float h = std::min(rect.height, 44.f), w = h * 1.8f;
        const Vector2 c{rect.x + rect.width - w / 2, rect.center().y};
        const Path track = Shapes::RoundedRectangle(c, {w / 2, h / 2}, h / 2);
        const Color on = toggle->isOn() ? Color(0.36f, 0.78f, 0.36f) : Color(0.62f, 0.64f, 0.7f);
        painter_.Fill(track,
                      Faded(toggle->IsInteractable() ? on : Mix(on, Color(0.7f, 0.7f, 0.7f), 0.6f), a));
        painter_.Stroke(track, true, 2.5f, ink);
        const float knobX = toggle->isOn() ? c.x + w / 2 - h / 2 : c.x - w / 2 + h / 2;
        const Path knob = Shapes::Circle({knobX, c.y}, h / 2 - 4, 28);
        painter_.Fill(knob, Faded(Color(1, 1, 1), a));
        painter_.Stroke(knob, true, 2, ink);
    } else if (const auto* slider = o.GetComponent<engine::Slider>(); slider && slider->enabled()) {
        const float knobRadius = std::min(rect.height / 2, 18.f);
        const float x0 = rect.x + knobRadius, x1 = rect.x + rect.width - knobRadius, y = rect.center().y;
        const float x = x0 + (x1 - x0) * slider->normalizedValue();
        const Path track = Shapes::Capsule({x0, y}, {x1, y}, 6);
        painter_.Fill(track, Faded(Color(0.2f, 0.24f, 0.36f, 0.6f), a));
        if (x > x0 + 0.5f)
            painter_.Fill(Shapes::Capsule({x0, y}, {x, y}, 6), Faded(Color(1, 0.76f, 0.25f), a));
        const Path knob = Shapes::Circle({x, y}, knobRadius, 28);
        painter_.Fill(knob, Faded(slider->isPressed() ? Color(0.9f, 0.9f, 0.95f) : Color(1, 1, 1), a));
        painter_.Stroke(knob, true, 2.5f, ink);
    } else if (const auto* button = o.GetComponent<engine::Button>();
               button && button->enabled() && !o.GetComponent<engine::Image>()) {
        // A button with no image of its own still needs a face to press.
        Color face = button->isPressed() ? Color(0.95f, 0.62f, 0.18f) : Color(1, 0.74f, 0.25f);
        if (!button->IsInteractable()) face = Color(0.7f, 0.7f, 0.72f);
        const float radius = std::min(rect.height / 2, 22.f);
        const Path body = Shapes::RoundedRectangle(rect.center(), {rect.width / 2, rect.height / 2}, radius);
        painter_.Fill(Shapes::Translated(body, {0, -5}), Faded(Darker(face, 0.35f), a));
        painter_.FillVertical(body, Faded(Lighter(face, 0.2f), a), Faded(face, a));
        painter_.Stroke(body, true, 2.5f, ink);
    }
}

}  // namespace platform
