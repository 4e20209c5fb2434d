// A theme file of any bytes: the reader keeps what it can or skips the theme, and a background built from
// what it kept climbs with the camera, switches to space and comes back down without a fault.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/ContentPaths.h"
#include "content/ThemeCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/presentation/GameBackground.h"
#include "game/presentation/ThemeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Pictures are looked up among the city's, so the seeds' file names are there.
    const auto theme = ThemeCatalogue::Parse(text, "City", ContentArtDir(), "theme.json", error);
    if (!theme) {
        if (error.empty()) abort();  // a skipped theme always says why
        return 0;
    }
    ThemeManager::ResetCurrentTheme();
    {
        engine::Engine engine;
        engine::Scene& s = engine.activeScene();
        engine::GameObject* cameraObject = s.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<engine::Camera>()->SetAspect(9.f / 16.f);
        s.BeginBuild();
        s.CreateObject("Themes")->AddComponent<ThemeManager>()->themes = {theme};
        auto* background = s.CreateObject("Background")->AddComponent<GameBackground>();
        background->spaceHeight = 40;
        background->midGameSpaceTheme = theme;
        s.EndBuild();
        for (int frame = 0; frame < 240; ++frame) {
            // Up the tower and back down, as a game and its end move carry the camera.
            const float y = frame < 160 ? frame * 0.6f : (240 - frame) * 1.2f;
            cameraObject->transform()->SetPosition({0, y, -10});
            engine.Frame();
        }
        const engine::Color sky = engine::Camera::main()->backgroundColor;
        if (!std::isfinite(sky.r) || !std::isfinite(sky.g) || !std::isfinite(sky.b)) abort();
    }
    ThemeManager::ResetCurrentTheme();
    return 0;
}
