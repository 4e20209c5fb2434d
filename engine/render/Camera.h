#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic 2D camera. Its object's Transform gives the position (z included) and the roll;
// scale plays no part. Screen points are pixels of engine::Screen with the origin at the bottom left;
// viewport points run from (0, 0) at the bottom left to (1, 1) at the top right. The z of a point seen
// from the camera is its distance in front of the camera along world z.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // Width over height. Follows the screen until set.
    float aspect() const;
    void SetAspect(float widthOverHeight);
    void ResetAspect() { aspect_ = 0; }

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPixels) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The axis-aligned box around the (possibly rolled) view rectangle.
    Bounds worldViewBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float aspect_ = 0;  // 0: follow the screen
};

}  // namespace engine
