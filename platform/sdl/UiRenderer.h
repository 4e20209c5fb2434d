#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/WidgetLooks.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/VectorPainter.h"

namespace engine {
class Button;
class Slider;
class Toggle;
}  // namespace engine

namespace platform {

// The UI canvases over the world, back to front as UIDrawOrder gives them, in screen pixels: images as
// their pictures stretched over their rects, nine-sliced when the catalog gives the picture insets (a flat
// rect of their colour when they name none), toggles, sliders and buttons without an image in the pictures
// of `widgets`, and text labels; each with its canvas groups' alpha and inside its scroll view's clip.
class UiRenderer {
public:
    UiRenderer(VectorPainter& painter, TextRenderer& text, PictureLibrary& pictures,
               engine::WidgetLooks widgets)
        : painter_(painter), text_(text), pictures_(pictures), widgets_(std::move(widgets)) {}

    // Target pixels per screen pixel, for rasterising pictures at the size they show.
    void SetPixelScale(float scale) { scale_ = scale > 0 ? scale : 1; }
    void Draw();

private:
    void DrawElement(const engine::UIElement& element);
    void DrawImage(const engine::UIElement& element, const engine::Rect& rect);
    void DrawWidget(const engine::UIElement& element, const engine::Rect& rect);
    void DrawToggle(const engine::Toggle& toggle, const engine::Rect& rect, engine::Color tint);
    void DrawSlider(const engine::Slider& slider, const engine::Rect& rect, engine::Color tint);
    void DrawButtonFace(const engine::Button& button, const engine::Rect& rect, engine::Color tint);
    // How the picture of `name` lies over `box` in nine parts, in screen pixels; none when the picture has no
    // insets (or no known shape) and is stretched whole.
    std::optional<engine::SlicedPicture> SlicedOver(const std::string& name, const engine::Rect& box);
    // A picture in a texture of its own that lets nothing through blends only when drawn see-through.
    static void BlendFor(const Picture& picture, float alpha);
    // The picture stretched over `box`, one quad.
    void DrawPicture(const std::string& name, const engine::Rect& box, engine::Color tint);
    // The picture over `box` in nine quads; corners that do not fit in the box shrink together.
    void DrawSliced(const engine::SlicedPicture& look, const engine::Rect& box, engine::Color tint);
    // The texture's `uv` part over the upright box.
    void DrawQuad(SDL_Texture* texture, const engine::Rect& box, engine::Color tint, const SDL_FRect& uv);

    VectorPainter& painter_;
    TextRenderer& text_;
    PictureLibrary& pictures_;
    engine::WidgetLooks widgets_;
    float scale_ = 1;
};

}  // namespace platform
