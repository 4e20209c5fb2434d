#include "content/DebugOverlay.h"

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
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
    TextLabel* badge = UiBuilders::Label(s, "DebugBuildText", overlay->transform(), {0, 0}, {200, 30}, {8, 8},
                                         20, "debug build");
    badge->alignment = TextLabel::Alignment::BottomLeft;
    badge->color = Color(1, 1, 1, 0.5f);
}
