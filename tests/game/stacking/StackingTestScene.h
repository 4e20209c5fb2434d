#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"
#include "game/stacking/SandwichStackPartTemplate.h"

namespace stacking_test {

using Type = SandwichStackPart::IngredientType;

// Joins a static list for as long as it lives, so one test's listener never hears the next test.
template <class... Args>
class Listening {
public:
    Listening(engine::CallbackList<Args...>& list, std::function<void(Args...)> fn)
        : list_(list), id_(list.Add(std::move(fn))) {}
    ~Listening() { list_.Remove(id_); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    engine::CallbackList<Args...>& list_;
    engine::ListenerId id_;
};

// Stands in for the camera shake: answers "TriggerShake".
class ShakeReceiver : public engine::Behaviour {
public:
    int shakes = 0;
    std::function<void()> onShake;

protected:
    void Awake() override {
        AnswerMessage("TriggerShake", [this] {
            ++shakes;
            if (onShake) onShake();
        });
    }
};

// A landing effect that waits to be played.
inline engine::Template ParticlesTemplate(std::string name = "LandedParticles") {
    return engine::Template(std::move(name), [](engine::GameObject& root) {
        root.AddComponent<engine::ParticleSystem>()->settings.playOnAwake = false;
    });
}

// A part as the game builds them: box collider, body, the part itself, the "SandwichPart" tag and a
// holder with its landing effect.
inline SandwichStackPartTemplate PartTemplate(Type type, bool startPart = false,
                                              engine::RigidbodyType2D body = engine::RigidbodyType2D::Dynamic,
                                              engine::Vector2 size = {2, 0.5f}) {
    return SandwichStackPartTemplate(
        "Part", startPart, [=](engine::GameObject& root, SandwichStackPart& part) {
            root.tag = "SandwichPart";
            root.AddComponent<engine::Rigidbody2D>()->SetBodyType(body);
            root.AddComponent<engine::BoxCollider2D>()->SetSize(size);
            part.ingredientType = type;
            engine::GameObject* holder =
                root.scene()->CreateObject("LandedParticlePosition", root.transform());
            part.landedParticlePosition = holder->transform();
            engine::GameObject* effect =
                root.scene()->Instantiate(ParticlesTemplate(), {}, 0, holder->transform());
            part.landedParticles = effect->GetComponent<engine::ParticleSystem>();
        });
}

// The camera tagged "VCam" and the sandwich object with its stack and a static bottom part at the origin.
// Declare what the behaviours write to before the engine, and this after it.
struct StackScene {
    explicit StackScene(engine::Engine& e,
                        std::function<void(engine::GameObject& sandwich)> addToSandwich = {})
        : engine(e), scene(e.activeScene()) {
        scene.BeginBuild();
        camera = scene.CreateObject("VCam");
        camera->tag = "VCam";
        shake = camera->AddComponent<ShakeReceiver>();
        sandwich = scene.CreateObject("Sandwich");
        stack = sandwich->AddComponent<SandwichStack>();
        bottom = Part(PartTemplate(Type::Bread, false, engine::RigidbodyType2D::Static), {0, 0, 0});
        stack->bottomPart = bottom;
        if (addToSandwich) addToSandwich(*sandwich);
        scene.EndBuild();
    }

    SandwichStackPart* Part(const SandwichStackPartTemplate& t, engine::Vector3 at) {
        return scene.Instantiate(t.recipe(), at, 0, sandwich->transform())->GetComponent<SandwichStackPart>();
    }

    // Frames until the condition holds; false if it never did within the limit.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine.Frame();
        }
        return condition();
    }

    engine::Engine& engine;
    engine::Scene& scene;
    engine::GameObject* camera = nullptr;
    ShakeReceiver* shake = nullptr;
    engine::GameObject* sandwich = nullptr;
    SandwichStack* stack = nullptr;
    SandwichStackPart* bottom = nullptr;
};

}  // namespace stacking_test
