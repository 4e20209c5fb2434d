#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Behaviours go first: their destructors may still look at the object.
    behaviours_.clear();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    UpdateHierarchyActive();
}

void GameObject::UpdateHierarchyActive() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // A callback below may set this object's state again. That call brings every behaviour and child in
    // line with the newer state, so this one stops as soon as it sees the change.
    if (live_ && !destroyPending_) {
        // Index loops: a callback may add behaviours to this object.
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i].get();
            if (now) {
                b->CallAwake();
                b->CallEnable();
            } else {
                b->CallDisable();
            }
            if (activeInHierarchy_ != now) return;
            if (!now) b->StopAllCoroutines();
        }
    }
    const auto children = transform_.children();  // a callback may reparent
    for (Transform* c : children) {
        c->gameObject()->UpdateHierarchyActive();
        if (activeInHierarchy_ != now) return;
    }
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    b->gameObject_ = this;
    behaviours_.push_back(std::move(behaviour));
    scene_->Register(b);
    if (live_ && activeInHierarchy_ && !destroyPending_) {
        b->CallAwake();
        b->CallEnable();
    }
}

bool GameObject::SendMessage(std::string_view operation) {
    if (!activeInHierarchy_ || destroyPending_) return false;
    bool answered = false;
    for (size_t i = 0; i < behaviours_.size(); ++i) answered |= behaviours_[i]->ReceiveMessage(operation);
    return answered;
}

namespace {
template <class Match>
void ForEachFindable(Match&& match) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    for (Scene* s : {&e->keptScene(), &e->activeScene()})
        for (GameObject* o : s->AllObjects())
            if (o->activeInHierarchy() && !o->IsDestroyPending() && match(o)) return;
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    ForEachFindable([&](GameObject* o) { return o->tag == t ? (found = o, true) : false; });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> found;
    ForEachFindable([&](GameObject* o) {
        if (o->tag == t) found.push_back(o);
        return false;
    });
    return found;
}

GameObject* GameObject::Find(std::string_view objectName) {
    GameObject* found = nullptr;
    ForEachFindable([&](GameObject* o) { return o->name == objectName ? (found = o, true) : false; });
    return found;
}

}  // namespace engine
