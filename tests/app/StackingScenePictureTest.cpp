// The stacking scene as a player sees it a little way into a game: every layer of the picture shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/TempFolder.h"
#include "platform/sdl/RenderedPicture.h"

using engine::GameObject;

namespace {
// Pixels that differ visibly between two pictures of the same size.
int ChangedPixels(const platform::test::RenderedPicture& a, const platform::test::RenderedPicture& b) {
    int changed = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) {
            const engine::Color p = a.At({static_cast<float>(x), static_cast<float>(y)});
            const engine::Color q = b.At({static_cast<float>(x), static_cast<float>(y)});
            if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.12f) ++changed;
        }
    return changed;
}

bool NameStartsWith(const GameObject& o, const std::string& prefix) {
    return o.name.rfind(prefix, 0) == 0;
}
}  // namespace

TEST(StackingScenePicture, EveryLayerOfTheSceneShowsInTheFrame) {
    engine::test::TempFolder folder;
    CommandLine command;
    command.dataDir = (folder.Path() / "data").string();
    command.cloudDir = (folder.Path() / "cloud").string();
    command.seed = 7;
    GameSetup setup(command, Sound::Off);
    engine::Engine engine(std::make_unique<engine::SteppedClock>(1.f / 60.f));
    engine::Random::InitState(*command.seed);
    AutoplayBot bot(1, *command.seed);
    engine.SetInputSource(&bot);
    ASSERT_TRUE(engine.LoadSceneNow("StackingGame"));
    engine.RunFrames(900);  // a tower of a dozen parts or so, the camera a little way up
    engine.SetInputSource(nullptr);
    const platform::RendererOptions art = setup.rendererOptions();
    const platform::test::RenderedPicture whole(engine, art);
    ASSERT_TRUE(whole.loaded());

    struct Layer {
        const char* name;
        std::function<bool(const GameObject&)> holds;
    };
    const Layer layers[] = {
        // The sky is the camera's own colour; the theme's pieces carry their pictures on child objects.
        {"sun", [](const GameObject& o) { return o.name == "Sun"; }},
        {"skyline", [](const GameObject& o) { return o.name == "Skyline"; }},
        {"park trees", [](const GameObject& o) { return NameStartsWith(o, "ParkTree"); }},
        {"clouds", [](const GameObject& o) { return NameStartsWith(o, "Cloud"); }},
        {"plate", [](const GameObject& o) { return o.name == "Plate"; }},
        {"parts", [](const GameObject& o) { return o.tag == "SandwichPart" && o.name != "Plate"; }},
        {"height marker", [](const GameObject& o) { return o.name == "MaxHeightMarker"; }},
    };
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        std::vector<engine::SpriteRenderer*> hidden;
        for (GameObject* o : engine.activeScene().AllObjects())
            if (layer.holds(*o))
                for (engine::SpriteRenderer* s : o->GetComponentsInChildren<engine::SpriteRenderer>())
                    if (s->enabled()) hidden.push_back(s);
        ASSERT_FALSE(hidden.empty());
        for (engine::SpriteRenderer* s : hidden) s->SetEnabled(false);
        const platform::test::RenderedPicture without(engine, art);
        for (engine::SpriteRenderer* s : hidden) s->SetEnabled(true);
        // Sampled every other pixel each way: a layer covers at least a thumb's worth of the screen.
        EXPECT_GT(ChangedPixels(whole, without), 60);
    }
}
