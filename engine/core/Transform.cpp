/*
 * Keeps each object's pose relative to its parent and works out world values on demand by
 * recursing up the parent chain. World setters convert into the parent's space and go through the
 * local setters, which end in Touch to stamp the subtree and notify watchers. SetParent relinks
 * both ends of the tree, can restore the world pose and may carry the tree into the new parent's
 * scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Every change takes a new stamp from one counter and hands it down the subtree, so a transform's version
// is new after any change of it or an ancestor (reparenting included) and reading it costs nothing.
uint64_t g_lastStamp = 0;
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

// Applies scale, then rotation, then offset, and hands the result up as a point in the parent's
// space. With scale 2, rotation 90 and position (5, 0), local (1, 0) becomes (2, 0), then (0, 2),
// then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    const Vector2 turned = RotatePoint(scaled, localRotation_);
    Vector3 inParent{localPosition_.x + turned.x, localPosition_.y + turned.y,
                     localPosition_.z + local.z * localScale_.z};
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root down: the parent's inverse comes first, then offset,
// rotation and scale are removed in that order. An axis with zero scale yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector2 moved{inParent.x - localPosition_.x, inParent.y - localPosition_.y};
    const Vector2 turned = RotatePoint(moved, -localRotation_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {safeDiv(turned.x, localScale_.x), safeDiv(turned.y, localScale_.y),
            safeDiv(inParent.z - localPosition_.z, localScale_.z)};
}

Vector2 Transform::TransformVector(Vector2 local) const {
    Vector2 v = RotatePoint({local.x * localScale_.x, local.y * localScale_.y}, localRotation_);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

// Angles are plain sums, not wrapped: under a parent at 90, a world rotation of 30 is stored as
// -60.
void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, float worldDegrees) {
    SetPosition(worldPosition);
    SetRotation(worldDegrees);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Refusing itself and its descendants keeps the tree free of cycles, which would make the
    // recursive walks endless.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    Scene* targetScene = newParent ? newParent->gameObject_->scene() : nullptr;
    if (newParent && !MayMoveUnder(*newParent)) return;
    // Read before the relink, since these calls answer through whichever parent is linked.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // A zero parent scale leaves the world value as the local one; otherwise world 2 under
        // parent 4 gives local 0.5.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        SetPositionAndRotation(worldPos, worldRot);
    }
    // A tree never spans two scenes: what a scene frees on load must not hang under a kept object.
    if (targetScene && targetScene != gameObject_->scene()) gameObject_->scene()->MoveTreeTo(gameObject_, *targetScene);
    // Without worldPositionStays no setter has run, yet the new ancestors can change the world
    // pose, so the subtree needs its stamp here.
    Touch();
    gameObject_->OnParentChanged();
}

bool Transform::MayMoveUnder(const Transform& newParent) const {
    const GameObject* parent = newParent.gameObject_;
    const GameObject* self = gameObject_;
    const char* refusal = nullptr;
    if (parent->IsDestroyPending() && !self->IsDestroyPending())
        refusal = "', which is being destroyed";
    else if (self->IsDestroyPending() && parent->scene() != self->scene())
        refusal = "' in another scene while being destroyed";
    if (!refusal) return true;
    if (Debug::isDebugBuild())
        Log::Error("'" + self->name + "' can't be parented under '" + parent->name + refusal + ".");
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject()->name == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Sibling order has no effect on a pose, so no stamp is taken.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
}

void Transform::Touch() { Stamp(++g_lastStamp); }

// Stamps parents before children. The loop iterates children_ while watchers further down are
// called, so a watcher must not add or remove children here.
void Transform::Stamp(uint64_t stamp) {
    version_ = stamp;
    if (watcher_) watcher_->TransformChanged();
    for (Transform* c : children_) c->Stamp(stamp);
}

}  // namespace engine
