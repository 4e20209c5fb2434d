#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
struct DailyLoginRun;

// The daily login panel over the title: on the first launch of each day it drops down with one button per
// day of the run, shown a week at a time, the countdown to the last day's theme and a Close button.
engine::GameObject* AddDailyLoginPanel(engine::Scene& s, engine::Transform* canvas, const DailyLoginRun& run);
