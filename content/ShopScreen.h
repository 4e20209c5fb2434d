#pragma once
#include <functional>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
struct ShopCatalogue;
struct WalletData;

// The shop, hidden until opened: the coin balance at the top, a tab per page, the pages side by side in a
// snapping scroll view (each entry with its picture, name, price and whether it is affordable), the
// confirmation popup and a back button. An entry whose names do not match the wallet is left out with an
// error naming it. onClose runs when the player leaves the shop.
engine::GameObject* AddShopScreen(engine::Scene& s, engine::Transform* canvas, const ShopCatalogue& shop,
                                  const WalletData& wallet, std::function<void()> onClose);
