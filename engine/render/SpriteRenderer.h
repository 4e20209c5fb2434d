#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderList.h"

namespace engine {

enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Ellipse, Polygon, Capsule, Image };

// What to draw for a scene object: a procedural shape or a named picture, centred on the object and
// placed by its Transform. The renderer draws lower sorting layers first, then lower sorting orders.
class SpriteRenderer : public RenderListed<SpriteRenderer> {
public:
    SpriteShape shape = SpriteShape::Rectangle;
    Vector2 size{1, 1};           // local units, before the Transform's scale
    std::vector<Vector2> points;  // the outline of a Polygon, local units around the centre
    float cornerRadius = 0;       // RoundedRectangle
    std::string picture;          // the image of an Image sprite
    std::string styleName;        // lets the artwork pick a procedural drawing
    Color color = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0;             // world units; 0: no outline
    Color shadeColor = Color::clear();  // second tone of two-tone shading; clear: flat colour
    bool flipX = false, flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    // World axis-aligned box of the shape, with the rotation and scale of the whole hierarchy.
    Bounds bounds() const;
    // In view: enabled on an active object and overlapping the main camera's view.
    bool isVisible() const;
};

}  // namespace engine
