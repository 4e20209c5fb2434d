/*
 * Creates a tagged camera, a canvas and an event system as separate objects of a menu scene, then
 * returns the canvas transform, which the caller passes as the parent of its own labels and
 * buttons.
 */
#include "content/MenuBackdrop.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

Transform* AddMenuBackdrop(Scene& s) {
    GameObject* cameraObject = s.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->backgroundColor = Color(0.98f, 0.8f, 0.5f, 1);

    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();
    return canvas->transform();
}
