/*
 * Sets up the title scene for a test and gives it scripted input, with lookups by object name. The
 * caller's engine is only referenced and must outlive this object.
 */
#pragma once
#include <string>

#include "content/GameContent.h"
#include "content/TitleScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/StubScenes.h"

namespace content_test {

// The title scene (the other scenes stand-ins), loaded and one frame in, with taps scripted.
struct TitleTestScene {
    explicit TitleTestScene(engine::Engine& engine) : engine(engine) {
        menus_test::RegisterStubScenes();
        RegisterTitleScene(GameContent{});
        engine.SetInputSource(&input);
        EXPECT_TRUE(engine.LoadSceneNow("TitleScene"));
        engine.Frame();
    }
    // The engine lives on after the input member is gone, so it must not keep a pointer to it.
    ~TitleTestScene() { engine.SetInputSource(nullptr); }

    template <class T>
    T* Get(const std::string& name) const {
        engine::GameObject* o = engine::GameObject::Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::RectTransform* Rect(const std::string& name) const { return Get<engine::RectTransform>(name); }
    bool Showing(const std::string& name) const {
        engine::GameObject* o = engine::GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    // A tap, and the frames for it to be taken.
    void TapAt(engine::Vector2 at) {
        // The tap is placed on the coming frame, as the current one has already run.
        input.AddTap(engine::Time::frameCount() + 1, at);
        engine.RunFrames(3);
    }
    // The centre is read at each tap, so it follows a menu that has moved. The name must belong to
    // an object with a RectTransform.
    void Tap(const std::string& name) { TapAt(Rect(name)->rect().center()); }

    engine::Engine& engine;
    engine::ScriptedInput input;
};

}  // namespace content_test
