/*
 * Converts points between world, viewport and screen pixels for an orthographic camera, and keeps
 * the list of enabled cameras. The conversions rest on the half view, orthographicSize high and
 * that times the aspect wide, turned and moved with the camera's transform. The screen versions
 * only scale pixels to and from the viewport's 0 to 1 range.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
    // Created on first use, so it is ready whenever a camera first asks.
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

float Camera::aspect() const {
    // Zero means no fixed aspect, so SetAspect(0) or a negative value returns to the screen's
    // shape. A screen without height counts as square.
    if (aspect_ > 0) return aspect_;
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                : 1.f;
}

void Camera::SetAspect(float widthOverHeight) {
    aspect_ = std::max(widthOverHeight, 0.f);
}

Camera* Camera::main() {
    // With several tagged cameras, the one enabled earliest wins.
    for (Camera* c : Registry())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

void Camera::OnEnable() {
    Registry().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

// With size 5 and aspect 2 the half view is (10, 5), so viewport (0.75, 0.5) lies 5 units along
// the camera's own x axis. Viewport z is a distance added to the camera's z.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 halfView{orthographicSize * aspect(), orthographicSize};
    const Vector2 local{(viewport.x * 2 - 1) * halfView.x, (viewport.y * 2 - 1) * halfView.y};
    const Vector3 eye = transform()->position();
    const Vector2 world = RotatePoint(local, transform()->rotation()) + Vector2(eye);
    return {world.x, world.y, eye.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = transform()->position();
    // The inverse order of ViewportToWorldPoint: first relative to the camera, then turned back.
    const Vector2 local = RotatePoint(Vector2(world) - Vector2(eye), -transform()->rotation());
    const Vector2 halfView{orthographicSize * aspect(), orthographicSize};
    return {(local.x / halfView.x + 1) / 2, (local.y / halfView.y + 1) / 2, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPixels) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return ViewportToWorldPoint({screenPixels.x / w, screenPixels.y / h, screenPixels.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Bounds Camera::worldViewBounds() const {
    const Vector2 halfView{orthographicSize * aspect(), orthographicSize};
    const float r = transform()->rotation() * Mathf::Deg2Rad;
    // Half sizes of the upright box around the turned view: a half view of (10, 5) at 90 degrees
    // gives (5, 10). Absolute values keep the sizes positive at other angles.
    const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    return {Vector2(transform()->position()),
            {halfView.x * c + halfView.y * s, halfView.x * s + halfView.y * c}};
}

}  // namespace engine
