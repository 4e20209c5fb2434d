// A designer file of any bytes: the loaders keep what they can and refuse the rest, and the stacking game
// built from what they kept plays a few seconds with taps without a fault or a physics assertion.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzFolder.h"
#include "content/GameContent.h"
#include "content/StackingGameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    FuzzFolder::Write("stacking.json", data, size);
    FuzzFolder::Write("wallet.json", data, size);

    GameContent content;
    content.withSound = false;
    content.tuning =
        std::make_shared<const StackingTuning>(StackingTuning::Load(FuzzFolder::Path() / "stacking.json"));
    if (auto wallet = WalletData::Load(FuzzFolder::Path() / "wallet.json"))
        content.wallet = std::make_shared<const WalletData>(std::move(*wallet));
    const std::string text(reinterpret_cast<const char*>(data), size);
    content.shop = std::make_shared<const ShopCatalogue>(ShopCatalogue::Parse(text, "shop.json"));
    content.powerups = std::make_shared<const PowerupTuning>(PowerupTuning::Parse(text, "powerups.json"));
    if (content.wallet) {
        std::string error;
        if (!DailyLoginRun::Parse(text, *content.wallet, error) && error.empty()) abort();  // a refusal says why
    }
    if (content.tuning->motionCurves.empty() || content.tuning->ingredients.empty()) abort();

    engine::Random::InitState(1);
    engine::SceneManager::Register("StackingGame",
                                   [&content](engine::Scene& s) { BuildStackingGameScene(s, content); });
    engine::Engine engine;
    engine::ScriptedInput taps;
    const engine::Vector2 middle{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
    for (uint64_t frame : {10u, 40u, 70u}) taps.AddTap(frame, middle);
    engine.SetInputSource(&taps);
    if (!engine.LoadSceneNow("StackingGame")) abort();
    engine.RunFrames(120);
    engine.SetInputSource(nullptr);
    // A camera that went to infinity or NaN would draw nothing.
    const engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    if (!camera) abort();
    const engine::Vector3 at = camera->transform()->position();
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) abort();
    return 0;
}
