#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {

class PhysicsWorld;

// Owns the objects of one loaded scene (and its physics world) and walks their behaviours.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // A new empty object; live at once unless a builder is running.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a template at a world position and rotation, optionally under a parent, then wakes it.
    GameObject* Instantiate(const Template& recipe, Vector3 position, float rotation, Transform* parent = nullptr);

    // Marks for destruction at the end of the frame (children go with their parent).
    void Destroy(GameObject* object);
    void Destroy(Behaviour* behaviour);

    // Builders run between these; objects made meanwhile wake together at the outermost EndBuild.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> AllObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

    PhysicsWorld& Physics();
    PhysicsWorld* PhysicsIfAny() const { return physics_.get(); }

    // Frame phases, called by the engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    // Moves an object and everything under it into another scene (the kept-objects scene, or the scene of
    // a new parent).
    void MoveTreeTo(GameObject* top, Scene& target);

private:
    friend class GameObject;
    friend class Behaviour;
    enum Phase { kFixedUpdate, kUpdate, kLateUpdate, kStart, kPhaseCount };
    // A per-frame list (and the list of those waiting for Start) holds the enabled behaviours only, sorted
    // by order; a behaviour that leaves keeps its slot as an empty mark until the end of the frame, so a
    // walk never sees the list shift.
    struct PhaseEntry {
        uint64_t order;
        Behaviour* behaviour;  // null once it left
    };
    template <class F>
    void Walk(Phase phase, uint8_t lackFlag, F&& call);
    void Register(Behaviour* b);
    // An enabled behaviour joins the per-frame lists of the calls it has; a disabled one leaves them.
    void Join(Behaviour* b);
    void Leave(Behaviour* b);
    void LeavePhase(Behaviour* b, Phase phase);
    void TearDown(GameObject* top);

    std::string name_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<PhaseEntry> phases_[kPhaseCount];
    int walkingPhase_ = -1;  // the phase being walked, if any
    size_t walkIndex_ = 0;   // its cursor, kept in step when an entry is inserted before it
    std::vector<GameObject*> pendingWake_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Behaviour*> behaviourDestroyQueue_;
    int buildDepth_ = 0;
    bool needsCompaction_ = false;  // the phase lists hold empty marks or destroyed entries
};

// Shorthands over the engine's active scene, for game code.
GameObject* Instantiate(const Template& recipe, Vector3 position = {}, float rotation = 0, Transform* parent = nullptr);
GameObject* NewGameObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Behaviour* behaviour);
// Keeps a root object (and its tree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
