#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset, scaled by the object's larger scale axis.
class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void AppendShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
