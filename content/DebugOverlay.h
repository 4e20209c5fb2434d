#pragma once

namespace engine {
class Scene;
}

// A "debug build" badge in the corner, kept across scene loads and made only once; release builds remove
// it on its first frame.
void AddDebugOverlay(engine::Scene& s);
