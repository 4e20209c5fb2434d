#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of size around the offset; edgeRadius rounds its corners and grows it by that much all round.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void AppendShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const override;

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace engine
