#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Position, z rotation (degrees, counter-clockwise) and scale of a scene object, local to its parent.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    void SetPositionAndRotation(Vector3 worldPosition, float worldDegrees);
    Vector3 lossyScale() const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    // Local point of this transform to world space and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Directions are rotated and scaled but not moved.
    Vector2 TransformVector(Vector2 local) const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale (as far as they can be kept).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    Transform* Find(std::string_view childName) const;  // a direct child by name
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    // Bumped on every change of this transform or an ancestor.
    uint64_t version() const { return version_; }

    // Told of every change of this transform or an ancestor: how physics keeps its list of moved bodies
    // instead of comparing versions of every body each step. One watcher per transform.
    class Watcher {
    public:
        virtual void TransformChanged() = 0;

    protected:
        ~Watcher() = default;
    };
    void SetWatcher(Watcher* watcher) { watcher_ = watcher; }

private:
    friend class GameObject;
    friend class Scene;
    void Touch();
    void Stamp(uint64_t stamp);
    // False, with an error in debug builds, where the move would leave a live object under one being
    // destroyed or carry an object being destroyed into another scene.
    bool MayMoveUnder(const Transform& newParent) const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    Watcher* watcher_ = nullptr;
};

}  // namespace engine
