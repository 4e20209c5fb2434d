#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// A screen-sized canvas with an event system, touches scripted frame by frame, and objects placed at
// screen rects. Declare the engine first and this after it.
class UiTestScene {
public:
    explicit UiTestScene(engine::Engine& e) : engine(e) {
        engine.SetInputSource(&input);
        canvas = engine.activeScene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        engine.activeScene().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // An object whose rect is r (screen pixels) under parent, the canvas when null; parents are unscaled.
    engine::GameObject* Place(const std::string& name, engine::Rect r, engine::GameObject* parent = nullptr) {
        if (!parent) parent = canvas;
        engine::GameObject* o = engine.activeScene().CreateObject(name, parent->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        const engine::Rect p = parent->GetComponent<engine::RectTransform>()->rect();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {r.width, r.height};
        rt->SetAnchoredPosition({r.x - p.x, r.y - p.y});
        return o;
    }
    template <class W>
    W* Add(const std::string& name, engine::Rect r, engine::GameObject* parent = nullptr) {
        return Place(name, r, parent)->AddComponent<W>();
    }

    // One frame with one touch of one finger.
    void Touch(engine::TouchPhase phase, engine::Vector2 position, int finger = 0) {
        input.AddTouch(engine::Time::frameCount() + 1, {finger, position, {}, phase});
        engine.Frame();
    }
    // Down, then up a frame later at the same spot.
    void Tap(engine::Vector2 position) {
        Touch(engine::TouchPhase::Began, position);
        Touch(engine::TouchPhase::Ended, position);
    }

    engine::Engine& engine;
    engine::ScriptedInput input;
    engine::GameObject* canvas = nullptr;
};
