/*
 * Makes the Halloween scene by running the ordinary builder and then changing what it built. The
 * second pass recolours cameras and lights and finds the end panel and its title by object name,
 * so renaming those objects in the builder would quietly drop the new text or button.
 */
#include "content/HalloweenStackingGameScene.h"

#include <string>
#include <string_view>
#include <utility>

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/ChangeScene.h"

using namespace engine;

namespace {
constexpr Color kNightSky{0.14f, 0.06f, 0.22f, 1};
// Lights add their colour times intensity, and the lamp flickers up to 2.2: a dim orange glows bright.
constexpr Color kPumpkinLight{0.42f, 0.18f, 0.03f, 1};

GameObject* FindNamed(const Scene& s, std::string_view name) {
    for (GameObject* o : s.AllObjects())
        if (o->name == name) return o;
    return nullptr;
}

void DressForHalloween(Scene& s) {
    for (GameObject* o : s.AllObjects()) {
        for (Camera* camera : o->GetComponents<Camera>()) camera->backgroundColor = kNightSky;
        for (Light2D* light : o->GetComponents<Light2D>()) light->color = kPumpkinLight;
    }

    GameObject* endPanel = FindNamed(s, "EndPanel");
    // Without an end panel the scene keeps its new colours but gets neither the title text nor the
    // button.
    if (!endPanel) return;
    if (GameObject* title = FindNamed(s, "EndTitle"))
        if (auto* label = title->GetComponent<TextLabel>()) label->text = "<b>Boo! Time's up!</b>";
    // Sits on the end panel itself, so the pointer the button captures lasts as long as the panel.
    auto* change = endPanel->AddComponent<ChangeScene>();
    UiBuilders::AddButton(s, "HalloweenAgainButton", endPanel->transform(), {0.5f, 0}, {300, 76}, {0, -190},
                          "Spooky again", [change] { change->SceneChange("HalloweenStackingGame"); });
}
}  // namespace

void RegisterHalloweenStackingGameScene(SceneManager::Builder buildStackingGame) {
    SceneManager::Register("HalloweenStackingGame", [build = std::move(buildStackingGame)](Scene& s) {
        // Must run first, as the dressing changes only objects that already exist.
        build(s);
        DressForHalloween(s);
    });
}
