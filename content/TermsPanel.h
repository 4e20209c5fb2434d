#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
struct TermsAndLinks;

// The terms panel over the title (TOSMenu): up until the current terms are accepted, with a short text,
// the privacy-policy link and the Accept button. Returns its object, which shows the panel again when
// activated.
engine::GameObject* AddTermsPanel(engine::Scene& s, engine::Transform* canvas, const TermsAndLinks& links);
