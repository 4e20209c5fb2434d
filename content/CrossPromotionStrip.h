#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// A strip at the bottom of the title that shows what is new in the game's own shop (themes and packs), one
// advert at a time, resting on each. Pressing one reports it and opens the shop on that page.
engine::GameObject* AddCrossPromotionStrip(engine::Scene& s, engine::Transform* parent,
                                           std::function<void(const std::string& page)> openShopPage);
