#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIDrawOrder.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/VectorPainter.h"

namespace platform {

// The UI canvases over the world, back to front as UIDrawOrder gives them, in screen pixels: images as
// their pictures stretched over their rects (a flat rect of their colour when they name none), the looks
// of toggles, sliders and buttons without an image, and text labels; each with its canvas groups' alpha
// and inside its scroll view's clip.
class UiRenderer {
public:
    UiRenderer(VectorPainter& painter, TextRenderer& text, PictureLibrary& pictures)
        : painter_(painter), text_(text), pictures_(pictures) {}

    // Target pixels per screen pixel, for rasterising pictures at the size they show.
    void SetPixelScale(float scale) { scale_ = scale > 0 ? scale : 1; }
    void Draw();

private:
    void DrawElement(const engine::UIElement& element);
    void DrawImage(const engine::UIElement& element, const engine::Rect& rect);
    void DrawWidget(const engine::UIElement& element, const engine::Rect& rect);

    VectorPainter& painter_;
    TextRenderer& text_;
    PictureLibrary& pictures_;
    float scale_ = 1;
};

}  // namespace platform
