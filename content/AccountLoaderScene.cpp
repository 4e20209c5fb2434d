/*
 * Registers a builder for the "AccountLoader" scene, which puts a title and a status line over the
 * menu backdrop and adds the component that does the loading. The builder only wires things
 * together: the loader is given the status label to write to, and its onLoad event is what moves
 * on to "TitleScene".
 */
#include "content/AccountLoaderScene.h"

#include "content/MenuBackdrop.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "game/services/AccountLoader.h"

using namespace engine;

namespace {
void BuildAccountLoaderScene(Scene& s) {
    Transform* canvas = AddMenuBackdrop(s);

    TextLabel* title = UiBuilders::Label(s, "GameTitle", canvas, {0.5f, 0.5f}, {460, 120},
                                         {0, 120}, 76, "<b>Crumbtower</b>");
    title->color = Color(0.45f, 0.2f, 0.08f, 1);
    TextLabel* status = UiBuilders::Label(s, "StatusText", canvas, {0.5f, 0.5f}, {460, 60},
                                          {0, -40}, 34, "Signing in…");

    auto* loader = s.CreateObject("AccountLoader")->AddComponent<AccountLoader>();
    loader->statusText = status;
    loader->onLoad.Wire([] { SceneManager::LoadScene("TitleScene"); }, loader);
}
}  // namespace

void RegisterAccountLoaderScene() {
    SceneManager::Register("AccountLoader", BuildAccountLoaderScene);
}
