#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->transform()->children()) CollectTree(c->gameObject(), out);
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    for (GameObject* root : RootObjects()) Destroy(root);
    FlushDestroyed();
    objects_.clear();
    physics_.reset();
}

GameObject* Scene::CreateObject(std::string objectName, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject* o = objects_.back().get();
    if (parent) {
        GameObject* p = parent->gameObject();
        if (p->destroyPending_) {
            // It cannot outlive its parent, so it is born marked and goes with it. One error per refused
            // tree: the children a template adds under it are still being built.
            if (p->live_ && Debug::isDebugBuild())
                Log::Error("'" + o->name + "' was created under '" + p->name +
                           "', which is being destroyed; it is destroyed with it.");
            o->destroyPending_ = true;
        }
        o->transform()->SetParent(parent, false);
        o->activeInHierarchy_ = p->activeInHierarchy();
    }
    const bool parentLive = !parent || parent->gameObject()->live_;
    if (buildDepth_ > 0 || !parentLive)
        pendingWake_.push_back(o);
    else
        o->live_ = true;
    return o;
}

GameObject* Scene::Instantiate(const Template& recipe, Vector3 position, float rotation, Transform* parent) {
    BeginBuild();
    GameObject* root = CreateObject(recipe.name(), parent);
    root->transform()->SetPositionAndRotation(position, rotation);
    recipe.Build(*root);
    EndBuild();
    return root;
}

void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Wake whole trees, parents before children, in creation order.
    auto pending = std::move(pendingWake_);
    pendingWake_.clear();
    for (GameObject* o : pending) o->live_ = true;
    for (GameObject* o : pending) {
        if (o->destroyPending_ || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->behaviours_.size(); ++i) {
            Behaviour* b = o->behaviours_[i].get();
            b->CallAwake();
            b->CallEnable();
        }
    }
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform()->parent()) roots.push_back(o.get());
    return roots;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (const auto& o : objects_) all.push_back(o.get());
    return all;
}

PhysicsWorld& Scene::Physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
    return *physics_;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyPending_ || object->scene_ != this) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree) o->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Scene::Destroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->destroyPending_) return;
    behaviour->destroyPending_ = true;
    behaviourDestroyQueue_.push_back(behaviour);
}

namespace {
uint64_t g_nextOrder = 0;  // one sequence for every scene, so a moved behaviour sorts after the target's own
}  // namespace

void Scene::Register(Behaviour* b) {
    b->order_ = ++g_nextOrder;
}

void Scene::Join(Behaviour* b) {
    static constexpr uint8_t kFlags[kPhaseCount] = {Behaviour::kLacksFixedUpdate, Behaviour::kLacksUpdate,
                                                    Behaviour::kLacksLateUpdate, 0};
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        if (b->lacks_ & kFlags[phase]) continue;
        if (phase == kStart && b->started_) continue;
        auto& list = phases_[phase];
        auto at = std::lower_bound(list.begin(), list.end(), b->order_,
                                   [](const PhaseEntry& e, uint64_t order) { return e.order < order; });
        if (at != list.end() && at->order == b->order_) {
            at->behaviour = b;  // back in the slot it left this frame
            continue;
        }
        const size_t index = static_cast<size_t>(at - list.begin());
        list.insert(at, PhaseEntry{b->order_, b});
        if (walkingPhase_ == phase && index <= walkIndex_) ++walkIndex_;
    }
}

void Scene::LeavePhase(Behaviour* b, Phase phase) {
    auto& list = phases_[phase];
    auto at = std::lower_bound(list.begin(), list.end(), b->order_,
                               [](const PhaseEntry& e, uint64_t order) { return e.order < order; });
    if (at == list.end() || at->behaviour != b) return;
    at->behaviour = nullptr;
    needsCompaction_ = true;
}

void Scene::Leave(Behaviour* b) {
    for (int phase = 0; phase < kPhaseCount; ++phase) LeavePhase(b, static_cast<Phase>(phase));
}

template <class F>
void Scene::Walk(Phase phase, uint8_t lackFlag, F&& call) {
    // Behaviours made during the walk sort after every older one and wait for the next walk; one enabled
    // during the walk is called in it if it comes after the cursor, as it would have been had it stayed.
    std::vector<PhaseEntry>& list = phases_[phase];
    const uint64_t newest = g_nextOrder;
    walkingPhase_ = phase;
    for (walkIndex_ = 0; walkIndex_ < list.size() && list[walkIndex_].order <= newest; ++walkIndex_) {
        Behaviour* b = list[walkIndex_].behaviour;
        if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
        call(b);
        if (b->lacks_ & lackFlag) LeavePhase(b, phase);
    }
    walkingPhase_ = -1;
}

void Scene::RunStarts() {
    // Walked like a per-frame list: an enabled behaviour waits here for its Start, in creation order.
    std::vector<PhaseEntry>& list = phases_[kStart];
    const uint64_t newest = g_nextOrder;
    walkingPhase_ = kStart;
    for (walkIndex_ = 0; walkIndex_ < list.size() && list[walkIndex_].order <= newest; ++walkIndex_) {
        Behaviour* b = list[walkIndex_].behaviour;
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        LeavePhase(b, kStart);
        b->Start();
    }
    walkingPhase_ = -1;
}

void Scene::RunFixedUpdate() {
    Walk(kFixedUpdate, Behaviour::kLacksFixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
}

void Scene::RunUpdate() {
    Walk(kUpdate, Behaviour::kLacksUpdate, [](Behaviour* b) { b->Update(); });
}

void Scene::RunLateUpdate() {
    Walk(kLateUpdate, Behaviour::kLacksLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
}

void Scene::TearDown(GameObject* top) {
    std::vector<GameObject*> tree;
    CollectTree(top, tree);
    std::erase_if(tree, [](GameObject* o) { return o->tornDown_; });
    for (GameObject* o : tree) o->tornDown_ = true;
    TaskScheduler* tasks = Engine::CurrentOrNull() ? &Engine::Current().tasks() : nullptr;
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->behaviours_.size(); ++i) o->behaviours_[i]->CallDisable();
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->behaviours_.size(); ++i) {
            Behaviour* b = o->behaviours_[i].get();
            if (tasks) tasks->StopAllOf(b);
            if (b->awoken_) b->OnDestroy();
        }
    }
    // Whatever goes leaves a parent that stays; parent and child that both go are freed together.
    for (GameObject* o : tree) {
        Transform* parent = o->transform()->parent_;
        if (!parent || parent->gameObject()->destroyPending_) continue;
        std::erase(parent->children_, o->transform());
        o->transform()->parent_ = nullptr;
    }
    needsCompaction_ = true;
}

void Scene::FlushDestroyed() {
    bool any = false;
    std::vector<GameObject*> losingBehaviours;  // objects that stay but lose a behaviour destroyed alone
    for (;;) {
        bool round = !destroyQueue_.empty() || !behaviourDestroyQueue_.empty();
        auto roots = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* root : roots) TearDown(root);

        auto single = std::move(behaviourDestroyQueue_);
        behaviourDestroyQueue_.clear();
        for (Behaviour* b : single) {
            if (b->gameObject_->destroyPending_) continue;  // goes with its object
            losingBehaviours.push_back(b->gameObject_);
            b->CallDisable();
            if (Engine* e = Engine::CurrentOrNull()) e->tasks().StopAllOf(b);
            if (b->awoken_) b->OnDestroy();
        }
        // Everything marked goes, also a marked object taken out of its tree or made during the teardown
        // (those made during this scan are reached by it, as it walks by index).
        if (round) {
            for (size_t i = 0; i < objects_.size(); ++i) {
                if (objects_[i]->destroyPending_ && !objects_[i]->tornDown_) {
                    TearDown(objects_[i].get());
                    round = true;
                }
            }
        }
        if (!round) break;
        any = true;
    }
    if (!any && !needsCompaction_) return;
    needsCompaction_ = false;
    for (auto& list : phases_)
        std::erase_if(list, [](const PhaseEntry& e) {
            return !e.behaviour || e.behaviour->destroyPending_ || e.behaviour->gameObject_->destroyPending_;
        });
    // Only what changed is looked at: walking every object of a tall stack each time a cloud goes or a
    // behaviour leaves a list would cost more than the frame's physics.
    for (GameObject* o : losingBehaviours) {
        if (o->destroyPending_) continue;
        std::erase_if(o->behaviours_, [](const std::unique_ptr<Behaviour>& b) { return b->destroyPending_; });
    }
    if (any) std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
}

void Scene::MoveTreeTo(GameObject* top, Scene& target) {
    if (top->scene_ == &target) return;
    std::vector<GameObject*> tree;
    CollectTree(top, tree);
    for (GameObject* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &target;
        for (auto& owned : o->behaviours_) {
            Behaviour* b = owned.get();
            const bool listed = b->enabledCalled_;
            if (listed) Leave(b);
            b->order_ = ++g_nextOrder;  // after the target's own behaviours
            if (listed) target.Join(b);
        }
    }
}

Scene& ActiveScene() { return Engine::Current().activeScene(); }

GameObject* Instantiate(const Template& recipe, Vector3 position, float rotation, Transform* parent) {
    Scene& s = parent ? *parent->gameObject()->scene() : ActiveScene();
    return s.Instantiate(recipe, position, rotation, parent);
}

GameObject* NewGameObject(std::string name, Transform* parent) {
    Scene& s = parent ? *parent->gameObject()->scene() : ActiveScene();
    return s.CreateObject(std::move(name), parent);
}

void Destroy(GameObject* object) {
    if (object) object->scene()->Destroy(object);
}

void Destroy(Behaviour* behaviour) {
    if (behaviour && behaviour->gameObject()) behaviour->gameObject()->scene()->Destroy(behaviour);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform()->root()->gameObject();
    if (root->IsDestroyPending()) return;  // it goes at the end of this frame whatever the scene
    root->scene()->MoveTreeTo(root, Engine::Current().keptScene());
}

}  // namespace engine
