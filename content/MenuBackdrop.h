#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

// The camera (with the title's warm background) and the screen-space canvas of a plain menu scene, with an
// event system so its buttons take touches. Returns the canvas to build on.
engine::Transform* AddMenuBackdrop(engine::Scene& s);
