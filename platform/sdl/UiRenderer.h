#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIDrawOrder.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/VectorPainter.h"

namespace platform {

// The UI canvases over the world, back to front as UIDrawOrder gives them, in screen pixels: images as
// rounded translucent panels (or their pictures), the looks of toggles, sliders and buttons without an
// image, and text labels; each with its canvas groups' alpha and inside its scroll view's clip.
class UiRenderer {
public:
    UiRenderer(VectorPainter& painter, TextRenderer& text, ImageLibrary& images)
        : painter_(painter), text_(text), images_(images) {}

    void Draw();

private:
    void DrawElement(const engine::UIElement& element);
    void DrawImage(const engine::UIElement& element, const engine::Rect& rect);
    void DrawWidget(const engine::UIElement& element, const engine::Rect& rect);

    VectorPainter& painter_;
    TextRenderer& text_;
    ImageLibrary& images_;
};

}  // namespace platform
