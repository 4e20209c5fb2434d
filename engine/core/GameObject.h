#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: a Transform, a name, a tag, an active flag and its behaviours.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending_; }

    // Adds a behaviour. On a live object it wakes at once (creation, then enable when active);
    // inside a template or scene builder it wakes when the whole tree is built.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& b : behaviours_)
            if (auto* t = As<T>(b.get()); t && !b->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& b : behaviours_)
            if (auto* t = As<T>(b.get()); t && !b->destroyPending_) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // Delivers an operation name to every behaviour that answers it; false when none did.
    bool SendMessage(std::string_view operation);

    // Objects of the active scene (and of the kept objects) by tag or name; inactive objects are not found.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* Find(std::string_view name);

private:
    friend class Scene;
    friend class Transform;
    friend class Behaviour;

    // A behaviour as a T, or null. A final class is matched by its exact type: one comparison instead of
    // dynamic_cast's walk up the class tree, which lookups many times a frame would pay for every miss.
    template <class T>
    static T* As(Behaviour* b) {
        if constexpr (std::is_final_v<T>)
            return typeid(*b) == typeid(T) ? static_cast<T*>(b) : nullptr;
        else
            return dynamic_cast<T*>(b);
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Behaviour> behaviour);
    void OnParentChanged() { UpdateHierarchyActive(); }
    // Recomputes activeInHierarchy and, where it changed, wakes, enables or disables behaviours, children
    // too.
    void UpdateHierarchyActive();

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // false while a builder is still putting the tree together
    bool destroyPending_ = false;
    bool tornDown_ = false;  // its OnDisable and OnDestroy calls have run
};

// Here rather than in Behaviour.h: they need the object, and every frame walk asks them per behaviour.
inline Transform* Behaviour::transform() const {
    return gameObject_->transform();
}

inline bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyPending_ && gameObject_->live_ && gameObject_->activeInHierarchy_ &&
           !gameObject_->destroyPending_;
}

}  // namespace engine
