/*
 * Runs a behaviour's life-cycle calls in matched pairs and filters the messages, tasks and physics
 * callbacks that reach it. GameObject and SetEnabled may ask for a transition repeatedly, because
 * awoken_ and enabledCalled_ record what has already run. CallAwake has to come before CallEnable,
 * which does nothing until awoken_ is set.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Behaviour::~Behaviour() {
    // Tasks are keyed by this pointer, so they must go before it dangles.
    if (Engine* e = Engine::CurrentOrNull()) e->tasks().StopAllOf(this);
}

void Behaviour::SetEnabled(bool value) {
    if (value == enabled_) return;
    // On an inactive object only the flag changes; OnEnable then waits until the object is
    // activated.
    enabled_ = value;
    if (value)
        CallEnable();
    else
        CallDisable();
}

void Behaviour::CallAwake() {
    if (awoken_) return;
    // Set before the callback, so an Awake that toggles its own object does not run twice.
    awoken_ = true;
    Awake();
}

void Behaviour::CallEnable() {
    if (enabledCalled_ || !isActiveAndEnabled()) return;
    // Set and joined first, so an OnEnable that disables this behaviour gets its matching Leave
    // and OnDisable.
    enabledCalled_ = true;
    gameObject_->scene_->Join(this);
    OnEnable();
}

void Behaviour::CallDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    gameObject_->scene_->Leave(this);
    OnDisable();
}

TaskId Behaviour::StartCoroutine(Task task) {
    // enabled_ is not asked here; an id of 0 means nothing was started.
    if (!gameObject_ || !gameObject_->activeInHierarchy_ || gameObject_->destroyPending_) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive!");
        return 0;
    }
    return Engine::Current().tasks().Start(this, std::move(task));
}

void Behaviour::StopCoroutine(TaskId id) {
    if (Engine* e = Engine::CurrentOrNull()) e->tasks().Stop(id);
}

void Behaviour::StopAllCoroutines() {
    if (Engine* e = Engine::CurrentOrNull()) e->tasks().StopAllOf(this);
}

void Behaviour::AnswerMessage(std::string operation, std::function<void()> handler) {
    messages_.emplace_back(std::move(operation), std::move(handler));
}

bool Behaviour::ReceiveMessage(std::string_view operation) {
    // The first handler registered under a name wins; a later duplicate is not reached.
    for (auto& [name, handler] : messages_) {
        if (name == operation) {
            auto call = handler;  // the handler may register more messages
            call();
            return true;
        }
    }
    return false;
}

namespace {
bool CanReceivePhysics(const Behaviour& b) {
    const GameObject* o = b.gameObject();
    return !b.IsDestroyPending() && o && o->activeInHierarchy() && !o->IsDestroyPending();
}
}  // namespace

void Behaviour::DeliverCollisionEnter2D(const Collision2D& c) {
    // Asked again at each delivery, since an earlier callback may have deactivated or destroyed
    // the object.
    if (awoken_ && CanReceivePhysics(*this)) OnCollisionEnter2D(c);
}
void Behaviour::DeliverCollisionExit2D(const Collision2D& c) {
    if (awoken_ && CanReceivePhysics(*this)) OnCollisionExit2D(c);
}
void Behaviour::DeliverTriggerEnter2D(Collider2D& other) {
    if (awoken_ && CanReceivePhysics(*this)) OnTriggerEnter2D(other);
}
void Behaviour::DeliverTriggerExit2D(Collider2D& other) {
    if (awoken_ && CanReceivePhysics(*this)) OnTriggerExit2D(other);
}

}  // namespace engine
