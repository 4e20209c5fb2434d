/*
 * Paints the interface from the list that UIDrawOrder collects, one element after another in that
 * order. An element sets or lifts the clip, then draws its image, its widget and its label over
 * one another in the same rect. Boxes are in screen pixels with y up, and the painter's transform,
 * set once in Draw, turns them over for the target; clip rects do not go through it and are
 * converted by hand. Pictures are requested at their size on screen times `scale_`, and the
 * textured parts all end in DrawQuad.
 */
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

float ScreenHeight() {
    return static_cast<float>(engine::Screen::height());
}

// Screen pixels (origin bottom left, as rects and touches are) to target pixels (origin top left).
Affine ScreenToTarget() {
    // On a screen 800 high, a point at y 100 lands at 700.
    return {{0, ScreenHeight()}, {1, 0}, {0, -1}};
}

Color Faded(Color c, float alpha) {
    return WithAlpha(c, c.a * alpha);
}

// The rect shrunk about its centre to the picture's width-to-height ratio.
Rect Fitted(const Rect& rect, float aspect) {
    // Written as a negated test so that a NaN ratio also leaves the rect as it is.
    if (!(aspect > 0) || rect.height <= 0) return rect;
    // A rect of 200 by 100 gives a square picture 100 by 100, and one four times as wide as high
    // 200 by 50.
    const float w = std::min(rect.width, rect.height * aspect), h = w / aspect;
    return {rect.center().x - w / 2, rect.center().y - h / 2, w, h};
}
}  // namespace

void UiRenderer::Draw() {
    painter_.SetTransform(ScreenToTarget());
    painter_.SetTint(Color::white());
    for (const engine::UIElement& element : engine::UIDrawOrder::Collect()) DrawElement(element);
    // The last element's clip would otherwise stay on for whatever the painter draws next.
    painter_.SetClip(nullptr);
}

void UiRenderer::DrawElement(const engine::UIElement& element) {
    if (element.alpha <= 0) return;
    if (element.clip) {
        const Rect c = *element.clip;
        // SDL's rect starts at its top edge: on a screen 800 high, a clip from y 100 that is 200
        // high starts at 500.
        const SDL_Rect clip{static_cast<int>(std::floor(c.x)),
                            static_cast<int>(std::floor(ScreenHeight() - c.y - c.height)),
                            static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
        painter_.SetClip(&clip);
    } else {
        painter_.SetClip(nullptr);
    }
    const Rect rect = element.rectTransform->rect();
    // This order puts a label over the face of the button on the same object.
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
        // The disabled look wins over the pressed one. The grey carries the image's own alpha, so
        // the mix changes colour alone (a white image's red goes to 0.76) and the fade then takes
        // alpha to 60 percent.
        if (!button->IsInteractable())
            color = Faded(Mix(color, Color(0.6f, 0.6f, 0.65f, color.a), 0.6f), 0.6f);
        else if (button->isPressed())
            color = Darker(color, 0.15f);
    }
    if (color.a <= 0) return;
    const float fill = image->fillAmount();
    if (image->picture.empty()) {
        // Filled from the left: at 0.25 of a width of 200, the centre lies 25 in with a half width
        // of 25, which covers 0 to 50.
        painter_.Fill(Shapes::Rectangle({rect.x + rect.width * fill / 2, rect.center().y},
                                        {rect.width * fill / 2, rect.height / 2}),
                      color);
        return;
    }
    Rect r = rect;
    if (image->preserveAspect) r = Fitted(rect, pictures_.Aspect(image->picture));
    if (const auto sliced = SlicedOver(image->picture, r)) {
        // A part filled is the same picture over a shorter box: its far end keeps its shape too.
        DrawSliced(*sliced, {r.x, r.y, r.width * fill, r.height}, color);
        return;
    }
    // Requested at the full width even when partly filled, because the part shown is cut from the
    // whole picture.
    const Picture& picture = pictures_.Get(image->picture, r.width * scale_, r.height * scale_);
    BlendFor(picture, color.a);
    SDL_FRect uv = picture.uv;
    // The picture's width shrinks together with the box, so a half-filled image shows its left
    // half undistorted rather than all of it squeezed. Scaling the width keeps this right when the
    // picture takes up just part of its texture.
    uv.w *= fill;
    DrawQuad(picture.texture, {r.x, r.y, r.width * fill, r.height}, color, uv);
}

// Gives nothing when the picture has no source, no slice insets or no usable aspect, and DrawImage
// then stretches it as a plain picture.
std::optional<engine::SlicedPicture> UiRenderer::SlicedOver(const std::string& name, const Rect& box) {
    const engine::PictureSource* source = pictures_.Source(name);
    const float aspect = source && source->slice ? pictures_.Aspect(name) : 0;
    if (!(aspect > 0)) return std::nullopt;
    // The picture's shorter side scaled to the box's: a long button keeps the look of its height, and
    // what the box's other side does not match is taken up by the middle parts.
    const float side = std::min(box.width, box.height);
    // A box of 300 by 60 with a picture twice as wide as high gives 120 by 60; a left inset of
    // 0.25 is then 30. The insets are fractions of the picture's sides.
    const float w = aspect >= 1 ? side * aspect : side, h = aspect >= 1 ? side : side / aspect;
    const engine::PictureSource::Insets& in = *source->slice;
    return engine::SlicedPicture{name, w, h, in.left * w, in.bottom * h, in.right * w, in.top * h};
}

// An opaque picture at full alpha can skip blending, but a faded one needs it. The mode sticks to
// the texture, so it is set again for the alpha of the draw at hand.
void UiRenderer::BlendFor(const Picture& picture, float alpha) {
    if (picture.opaque)
        SDL_SetTextureBlendMode(picture.texture, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// One widget per element: an enabled toggle comes before a slider, and that before a button. An
// Image on the button's object suppresses the face even when that image is disabled.
void UiRenderer::DrawWidget(const engine::UIElement& element, const Rect& rect) {
    const engine::GameObject& o = *element.object;
    const Color tint(1, 1, 1, element.alpha);
    if (const auto* toggle = o.GetComponent<engine::Toggle>(); toggle && toggle->enabled())
        DrawToggle(*toggle, rect, tint);
    else if (const auto* slider = o.GetComponent<engine::Slider>(); slider && slider->enabled())
        DrawSlider(*slider, rect, tint);
    else if (const auto* button = o.GetComponent<engine::Button>();
             button && button->enabled() && !o.GetComponent<engine::Image>())
        DrawButtonFace(*button, rect, tint);  // a button with no image of its own still needs a face to press
}

void UiRenderer::DrawToggle(const engine::Toggle& toggle, const Rect& rect, Color tint) {
    const engine::WidgetLooks::ToggleLook& look = widgets_.toggle;
    const std::string& track = !toggle.IsInteractable() ? look.trackDisabled
                               : toggle.isOn()          ? look.trackOn
                                                        : look.trackOff;
    const float aspect = pictures_.Aspect(track);
    // The track keeps its picture's ratio, or 2 to 1 when that is unknown, and sits at the rect's
    // right end, centred in height.
    const float h = std::min(rect.height, look.height), w = h * (aspect > 0 ? aspect : 2);
    const Rect box{rect.x + rect.width - w, rect.center().y - h / 2, w, h};
    DrawPicture(track, box, tint);
    // A track 40 high with an inset of 4 has a knob of 32. Insets that leave no room give 0, which
    // DrawPicture skips.
    const float knob = std::max(h - 2 * look.knobInset, 0.f);
    const float knobX = toggle.isOn() ? box.x + w - look.knobInset - knob : box.x + look.knobInset;
    DrawPicture(look.knob, {knobX, box.y + look.knobInset, knob, knob}, tint);
}

void UiRenderer::DrawSlider(const engine::Slider& slider, const Rect& rect, Color tint) {
    const engine::WidgetLooks::SliderLook& look = widgets_.slider;
    // Serves as both the knob's half size and the room left at the ends, so the knob stays inside
    // the rect's width at either extreme.
    const float knob = slider.HandleInset(rect);
    // The knob's centre runs between x0 and x1; the bars' round ends, half as long as they are thick,
    // reach round it.
    const float x0 = rect.x + knob, x1 = rect.x + rect.width - knob, y = rect.center().y;
    // In a rect 200 wide from x 0 with an inset of 20, the centre runs from 20 to 180, and a value
    // of 0.25 puts it at 60.
    const float x = x0 + (x1 - x0) * slider.normalizedValue();
    const float h = look.track.height;
    DrawSliced(look.track, {x0 - h / 2, y - h / 2, x1 - x0 + h, h}, tint);
    // At the very start the fill would be just its two round ends, so it waits until the knob has
    // moved more than half a pixel.
    if (x > x0 + 0.5f) DrawSliced(look.fill, {x0 - h / 2, y - h / 2, x - x0 + h, h}, tint);
    DrawPicture(slider.isPressed() ? look.knobPressed : look.knob, {x - knob, y - knob, 2 * knob, 2 * knob},
                tint);
}

void UiRenderer::DrawButtonFace(const engine::Button& button, const Rect& rect, Color tint) {
    const engine::WidgetLooks::ButtonLook& look = widgets_.button;
    const engine::SlicedPicture& face = !button.IsInteractable() ? look.disabled
                                        : button.isPressed()     ? look.pressed
                                                                 : look.face;
    // The face grows downwards past the rect while its top stays put: a rect from 100 to 160 with
    // 6 below is drawn from 94 to 160.
    DrawSliced(face, {rect.x, rect.y - look.below, rect.width, rect.height + look.below}, tint);
}

void UiRenderer::DrawPicture(const std::string& name, const Rect& box, Color tint) {
    if (box.width <= 0 || box.height <= 0) return;
    const Picture& picture = pictures_.Get(name, box.width * scale_, box.height * scale_);
    DrawQuad(picture.texture, box, tint, picture.uv);
}

// Cuts the picture into three by three parts: the corners keep their proportions while the edges
// and the middle stretch to fill the box.
void UiRenderer::DrawSliced(const engine::SlicedPicture& look, const Rect& box, Color tint) {
    if (box.width <= 0 || box.height <= 0 || look.width <= 0 || look.height <= 0) return;
    // Shrinks the corners when the box cannot hold two of them side by side, and leaves them alone
    // otherwise: insets of 30 and 30 in a box 30 wide give 0.5, and the middle column vanishes.
    // The small floor keeps a picture without insets from dividing by zero.
    const float k = std::min({1.f, box.width / std::max(look.left + look.right, 1e-3f),
                              box.height / std::max(look.bottom + look.top, 1e-3f)});
    const Picture& picture = pictures_.Get(look.picture, look.width * k * scale_, look.height * k * scale_);
    BlendFor(picture, tint.a);
    // Column and row edges on screen (rows from the bottom up) and in the picture (0..1, rows from the top).
    // On whole pixels: SDL's software renderer draws each part as a rect it rounds on its own, which would
    // leave a pixel's gap between parts that meet at a fraction.
    const float xs[4] = {std::round(box.x), std::round(box.x + look.left * k),
                         std::round(box.x + box.width - look.right * k), std::round(box.x + box.width)};
    const float ys[4] = {std::round(box.y), std::round(box.y + look.bottom * k),
                         std::round(box.y + box.height - look.top * k), std::round(box.y + box.height)};
    const float us[4] = {0, look.left / look.width, 1 - look.right / look.width, 1};
    // A bottom inset of 10 in a height of 40 gives 0.75, so the bottom row shows the picture from
    // 0.75 down to 1. `k` is absent because it scales inset and size alike.
    const float vs[4] = {1, 1 - look.bottom / look.height, look.top / look.height, 0};
    const SDL_FRect& uv = picture.uv;
    for (int row = 0; row < 3; ++row) {
        // Rows and columns left without size, by a zero inset or by rounding, are skipped.
        if (ys[row + 1] <= ys[row]) continue;
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] <= xs[column]) continue;
            // The picture's rows count downwards, so a part's upper edge is the next entry,
            // `vs[row + 1]`.
            const SDL_FRect part{uv.x + uv.w * us[column], uv.y + uv.h * vs[row + 1],
                                 uv.w * (us[column + 1] - us[column]), uv.h * (vs[row] - vs[row + 1])};
            DrawQuad(picture.texture,
                     {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, tint, part);
        }
    }
}

void UiRenderer::DrawQuad(SDL_Texture* texture, const Rect& box, Color tint, const SDL_FRect& uv) {
    const float x1 = box.x + box.width, y1 = box.y + box.height;
    // Corners go bottom left, bottom right, top right, top left as seen with y up, which is the
    // order the painter pairs with the picture's corners.
    painter_.Texture(texture,
                     {Vector2{box.x, box.y}, Vector2{x1, box.y}, Vector2{x1, y1}, Vector2{box.x, y1}},
                     {tint, tint, tint, tint}, uv);
}

}  // namespace platform
