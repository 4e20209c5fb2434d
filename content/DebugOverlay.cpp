#include "content/DebugOverlay.h"

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/DebugEnabler.h"
#include "game/menus/DoNotDestroyOnLoadObject.h"

using namespace engine;

void AddDebugOverlay(Scene& s) {
    // The kept one from an earlier scene is found here too; every scene asks, the first one makes it.
    if (GameObject::Find("DebugOverlay")) return;
    GameObject* overlay = s.CreateObject("DebugOverlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 100;
    overlay->AddComponent<RectTransform>();
    overlay->AddComponent<DoNotDestroyOnLoadObject>();
    overlay->AddComponent<DebugEnabler>();
    // White on a dark plate reads on the pale menus and the dark game alike; the plate lets touches through.
    GameObject* plate = s.CreateObject("DebugBuildPlate", overlay->transform());
    UiBuilders::Place(plate, {0, 0}, {128, 30}, {4, 4});
    auto* backing = plate->AddComponent<Image>();
    backing->color = Color(0.12f, 0.08f, 0.05f, 0.8f);
    backing->raycastTarget = false;
    TextLabel* badge = UiBuilders::Label(s, "DebugBuildText", plate->transform(), {0.5f, 0.5f}, {128, 30},
                                         {0, 0}, 20, "debug build");
    badge->color = Color(1, 1, 1, 0.95f);
}
