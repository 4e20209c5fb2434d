#pragma once

namespace engine {
class Scene;
}

// The title's reminder: a day after the player last saw the title, one notification asks them back.
void AddComebackReminder(engine::Scene& s);
