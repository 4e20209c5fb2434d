#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// A piece of game code on a scene object. The engine calls, in this order:
// Awake (creation) and OnEnable at instantiation; Start before the first per-frame call;
// each frame: FixedUpdate per physics step (each followed by contact and trigger callbacks),
// Update, LateUpdate; OnDisable when disabled or deactivated; OnDestroy when destroyed.
// Never call the base versions of the per-frame calls: they tell the engine the behaviour has none, and
// the engine stops walking it for that call.
class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;  // inline, in GameObject.h

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsDestroyPending() const { return destroyPending_; }

    // Timed tasks. They run while the object is active (disabling the behaviour alone does not stop them)
    // and die with the object's deactivation or destruction. Starting runs the task up to its first wait.
    TaskId StartCoroutine(Task task);
    void StopCoroutine(TaskId id);
    void StopAllCoroutines();

    // Delivers an operation name to the behaviour; true when it answers that name.
    bool ReceiveMessage(std::string_view operation);

    // Physics delivers contacts and triggers through these (to disabled behaviours too, as long as the
    // object is active).
    void DeliverCollisionEnter2D(const Collision2D& c);
    void DeliverCollisionExit2D(const Collision2D& c);
    void DeliverTriggerEnter2D(Collider2D& other);
    void DeliverTriggerExit2D(Collider2D& other);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
    virtual void Update() { lacks_ |= kLacksUpdate; }
    virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Operations reachable through GameObject::SendMessage, registered by name.
    void AnswerMessage(std::string operation, std::function<void()> handler);

private:
    friend class GameObject;
    friend class Scene;

    void CallAwake();
    void CallEnable();
    void CallDisable();

    enum : uint8_t { kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4 };

    GameObject* gameObject_ = nullptr;
    uint64_t order_ = 0;  // its place in its scene's per-frame lists: creation order, or arrival after a move
    uint8_t lacks_ = 0;   // per-frame calls found not overridden
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

}  // namespace engine

// Every user of a behaviour gets the inline isActiveAndEnabled defined after GameObject.
#include "engine/core/GameObject.h"  // IWYU pragma: export
