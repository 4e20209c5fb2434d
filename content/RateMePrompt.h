#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine
struct TermsAndLinks;

// The prompt on the title that asks, now and then, for a rating on the game's store page (RateMePopUp).
void AddRateMePrompt(engine::Scene& s, engine::Transform* canvas, const TermsAndLinks& links);
