/*
 * Builds a small stacking scene in code and drives it with scripted touches and keys, so that HUD
 * tests need no full game. The constructor opens the scene's build and leaves it open; the test
 * adds its HUD from `parts` and then calls Finish, and only after that should it run frames or
 * send input. The input helpers book an event for the coming frame and run the frames themselves,
 * so a test can check the result as soon as they return.
 */
#pragma once
#include <string>

#include "content/StackingHud.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/TimeChangedObject.h"
#include "game/rules/GameTimer.h"
#include "game/rules/ScoreSystem.h"
#include "game/stacking/StackingTestScene.h"
#include "game/stacking/TapInputDetector.h"

namespace content_test {

// The pieces of the stacking scene the HUD hangs on, as the scene builder makes them: the camera rig,
// the canvas, the sandwich, the rules and the end panel. Touches and keys are scripted.
struct HudTestScene {
    // The sandwich scene is made in the initialiser list, before the body runs, because the body
    // takes its camera object and its stack.
    explicit HudTestScene(engine::Engine& e) : engine(e), stack(e) {
        // The engine is handed a pointer to a member, so this object must stay alive and in place
        // while frames run.
        engine.SetInputSource(&input);
        engine::Scene& s = engine.activeScene();
        // Stays open when the constructor returns; Finish is its counterpart.
        s.BeginBuild();
        engine::GameObject* cameraObject = s.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition({0, 2.5f, -10});
        parts.mainCamera = cameraObject->AddComponent<engine::Camera>();
        parts.mainCamera->orthographicSize = 6;
        // Sits on the sandwich scene's own camera object, not on the Main Camera made above, so
        // the rig is two objects.
        parts.vcam = stack.camera->AddComponent<engine::VirtualCamera>();
        parts.stack = stack.stack;

        engine::GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        s.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        parts.canvas = canvas->transform();
        parts.endPanel = s.CreateObject("EndPanel", canvas->transform());
        auto* endRect = parts.endPanel->AddComponent<engine::RectTransform>();
        endRect->sizeDelta = {460, 360};
        // The panel starts hidden, as during play; a test that needs it must switch it on.
        parts.endPanel->SetActive(false);

        engine::GameObject* rules = s.CreateObject("GameRules");
        parts.timer = rules->AddComponent<GameTimer>();
        parts.timer->startingGrace.constantVariable = 1000;  // the clock stands still unless a test moves it
        parts.timer->initialTime.constantVariable = 30;
        parts.timer->maxTime.constantVariable = 60;
        parts.timer->stackBonus.constantVariable = 2;
        parts.timer->missPenalty.constantVariable = 5;
        parts.timer->timerField =
            s.CreateObject("TimerText", canvas->transform())->AddComponent<engine::TextLabel>();
        // A template pairs a name with a function that fits out an object, here with the one
        // component the bubble needs.
        parts.timer->timeChangedPrefab =
            engine::Template("Bubble", [](engine::GameObject& o) { o.AddComponent<TimeChangedObject>(); });
        parts.score = rules->AddComponent<ScoreSystem>();
        parts.score->stack = stack.stack;
        parts.score->RibbonPrefab = engine::Template("BestScoreRibbon", [](engine::GameObject& o) {
            o.AddComponent<engine::SpriteRenderer>()->styleName = "BestRibbon";
        });
        parts.tapInput = s.CreateObject("TapInput")->AddComponent<TapInputDetector>();
    }
    // Ends the build once the HUD (or whatever the test adds) is in.
    void Finish() { engine.activeScene().EndBuild(); }

    // Goes through all objects of the active scene, hidden ones such as the end panel included.
    // The first match wins and null means there is none.
    engine::GameObject* Named(const std::string& name) const {
        for (engine::GameObject* o : engine.activeScene().AllObjects())
            if (o->name == name) return o;
        return nullptr;
    }
    // A tap on the middle of the named object's rect.
    void TapOn(const std::string& name) {
        // The object must exist and have a RectTransform, as neither is checked here.
        const engine::Vector2 at = Named(name)->GetComponent<engine::RectTransform>()->rect().center();
        // With the count at 7 the tap is booked for frame 8, and the method returns after frame 9,
        // which leaves one frame for the response.
        input.AddTap(engine::Time::frameCount() + 1, at);
        engine.Frame();
        engine.Frame();
    }
    // Runs just the frame the key is booked for, so anything that takes a frame longer needs
    // another from the test.
    void PressKey(engine::Key key) {
        input.AddKeyDown(engine::Time::frameCount() + 1, key);
        engine.Frame();
    }

    // Borrowed from the test, which must keep it alive longer than this object.
    engine::Engine& engine;
    engine::ScriptedInput input;
    stacking_test::StackScene stack;
    StackingHudParts parts;
};

}  // namespace content_test
