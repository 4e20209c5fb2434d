#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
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
        o->transform()->SetParent(parent, false);
        o->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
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

template <class F>
void Scene::Walk(Phase phase, uint8_t lackFlag, F&& call) {
    // By index up to the count at the start: behaviours made during the walk join at the end and wait for
    // the next one, and none leaves the list before the frame ends (a moved or idle one leaves a hole), so
    // no snapshot is needed.
    std::vector<Behaviour*>& list = phases_[phase];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
        call(b);
        if (b->lacks_ & lackFlag) {
            list[i] = nullptr;
            needsCompaction_ = true;
        }
    }
}

void Scene::RunStarts() {
    if (unstarted_.empty()) return;
    walk_ = unstarted_;
    for (Behaviour* b : walk_) {
        if (!b->started_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->Start();
        }
    }
    std::erase_if(unstarted_, [](Behaviour* b) { return b->started_; });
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

void Scene::DestroyNow(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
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
    if (Transform* parent = root->transform()->parent()) std::erase(parent->children_, root->transform());
    root->transform()->parent_ = nullptr;
    needsCompaction_ = true;
}

void Scene::FlushDestroyed() {
    bool any = false;
    while (!destroyQueue_.empty() || !behaviourDestroyQueue_.empty()) {
        any = true;
        auto roots = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* root : roots) DestroyNow(root);

        auto single = std::move(behaviourDestroyQueue_);
        behaviourDestroyQueue_.clear();
        for (Behaviour* b : single) {
            if (b->gameObject_->destroyPending_) continue;  // goes with its object
            b->CallDisable();
            if (Engine* e = Engine::CurrentOrNull()) e->tasks().StopAllOf(b);
            if (b->awoken_) b->OnDestroy();
        }
    }
    if (!any && !needsCompaction_) return;
    needsCompaction_ = false;
    const auto gone = [](Behaviour* b) { return !b || b->destroyPending_ || b->gameObject_->destroyPending_; };
    for (auto& list : phases_) std::erase_if(list, gone);
    std::erase_if(unstarted_, gone);
    for (auto& o : objects_) {
        if (o->destroyPending_) continue;
        std::erase_if(o->behaviours_, [](const std::unique_ptr<Behaviour>& b) { return b->destroyPending_; });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
}

void Scene::MoveTreeTo(GameObject* root, Scene& target) {
    root = root->transform()->root()->gameObject();
    if (root->scene_ == &target) return;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &target;
        for (auto& b : o->behaviours_) {
            for (int phase = 0; phase < kPhaseCount; ++phase) {
                auto& list = phases_[phase];
                if (std::find(list.begin(), list.end(), b.get()) == list.end()) continue;
                std::replace(list.begin(), list.end(), b.get(), static_cast<Behaviour*>(nullptr));
                target.phases_[phase].push_back(b.get());
            }
            needsCompaction_ = true;
            if (!b->started_) {
                std::erase(unstarted_, b.get());
                target.unstarted_.push_back(b.get());
            }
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
    if (object) object->scene()->MoveTreeTo(object, Engine::Current().keptScene());
}

}  // namespace engine
