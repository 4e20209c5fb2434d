/*
 * Shows and hides a panel through its object's own active flag, which is the only record of its
 * state.
 */
#include "engine/ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

bool Panel::IsShowing() const {
    return gameObject()->activeSelf();
}

void Panel::Show() {
    if (IsShowing()) return;
    gameObject()->SetActive(true);
    onShow.Invoke();
}

void Panel::Hide() {
    if (!IsShowing()) return;
    gameObject()->SetActive(false);
    onHide.Invoke();
}

void Panel::ShowSolo() {
    const Transform* parent = transform()->parent();
    // Collected first, because hiding runs listeners that may change the hierarchy.
    std::vector<GameObject*> siblings;
    if (parent)
        for (Transform* t : parent->children()) siblings.push_back(t->gameObject());
    else
        siblings = gameObject()->scene()->RootObjects();
    for (GameObject* o : siblings)
        for (Panel* p : o->GetComponents<Panel>())
            if (p != this) p->Hide();
    // Shown last, so the others' onHide comes before this onShow.
    Show();
}

}  // namespace engine
