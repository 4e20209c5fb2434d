#pragma once

namespace engine {
class Scene;
}
struct StackingTuning;

// What the title shows behind its menu: a morning sky filling the camera's view and a steady rain of
// sandwich parts (the ingredients of `tuning`; none without it) falling through it, removed below the screen.
void AddTitleScenery(engine::Scene& s, const StackingTuning* tuning);
