// The still bottom of the world drawn from a kept texture: it must look exactly like drawing it live, and a
// change to anything it holds must show in the very next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/Renderer.h"

using namespace engine;

namespace {
struct Backdrop {
    Camera* camera = nullptr;
    SpriteRenderer* skyline = nullptr;  // a backdrop picture, sorted low
    SpriteRenderer* part = nullptr;     // a picture over the skyline
    SpriteRenderer* top = nullptr;      // a picture on the part
    SpriteRenderer* box = nullptr;      // a plain shape, drawn live, over the skyline
    Light2D* lamp = nullptr;
};

SpriteRenderer* AddPicture(Engine& engine, const char* picture, Vector3 at, Vector2 size, int order) {
    GameObject* o = engine.activeScene().CreateObject(picture);
    o->transform()->SetPosition(at);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Image;
    s->picture = picture;
    s->size = size;
    s->sortingOrder = order;
    return s;
}

Backdrop Build(Engine& engine) {
    Backdrop s;
    GameObject* c = engine.activeScene().CreateObject("Main Camera");
    c->tag = "MainCamera";
    c->transform()->SetPosition({0, 0, -10});
    s.camera = c->AddComponent<Camera>();
    s.camera->orthographicSize = 5;
    s.camera->backgroundColor = Color(0.55f, 0.78f, 0.95f);
    s.skyline = AddPicture(engine, "Skyline", {0, -2, 0}, {10, 7}, -20);
    s.part = AddPicture(engine, "Bread", {0.5f, 1, 0}, {1.9f, 0.46f}, 0);
    s.top = AddPicture(engine, "Cheese", {0.3f, 1.4f, 0}, {1.8f, 0.3f}, 1);
    GameObject* b = engine.activeScene().CreateObject("box");
    b->transform()->SetPosition({-3, -3, 0});
    s.box = b->AddComponent<SpriteRenderer>();
    s.box->shape = SpriteShape::Rectangle;
    s.box->size = {1, 1};
    s.box->color = Color(0.9f, 0.3f, 0.2f);
    s.box->sortingOrder = -5;
    engine.activeScene().CreateObject("Global Light")->AddComponent<Light2D>()->color = Color(0.9f, 0.9f, 0.9f);
    GameObject* l = engine.activeScene().CreateObject("Lamp");
    l->transform()->SetPosition({1, 1, 0});
    s.lamp = l->AddComponent<Light2D>();
    s.lamp->lightType = Light2D::LightType::Point;
    s.lamp->pointRadius = 2;
    s.lamp->color = Color(0.3f, 0.24f, 0.15f);
    engine.Frame();
    return s;
}

platform::RendererOptions GameArt(bool layer) {
    platform::RendererOptions options;
    options.artDir = ContentArtDir();
    options.pictures = LoadArtCatalog(options.artDir);
    options.staticLayer = layer;
    return options;
}

// Pixels whose colour differs by more than a step of 8-bit colour in some channel.
int DifferentPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int different = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            bool same = true;
            for (int k = 0; k < 4; ++k) same = same && std::abs(ra[x + k] - rb[x + k]) <= 1;
            if (!same) ++different;
        }
    }
    return different;
}

// One renderer keeping the layer and one drawing everything live, over the same engine.
class TwoWays {
public:
    explicit TwoWays(Engine& engine)
        : engine_(engine), kept_(target_.renderer(), GameArt(true)), live_(reference_.renderer(), GameArt(false)) {}

    // Draws the frame both ways and tells how many pixels differ.
    int Draw() {
        kept_.Draw(engine_);
        live_.Draw(engine_);
        SDL_RenderFlush(target_.renderer());
        SDL_RenderFlush(reference_.renderer());
        return DifferentPixels(target_.surface(), reference_.surface());
    }
    uint64_t redraws() const { return kept_.world().staticLayer().redraws(); }

private:
    Engine& engine_;
    platform::OffscreenTarget target_{540, 960};
    platform::OffscreenTarget reference_{540, 960};
    platform::Renderer kept_;
    platform::Renderer live_;
};
}  // namespace

TEST(StaticLayer, AStillPictureLooksTheSameFromTheLayerAsDrawnLive) {
    Engine engine;
    Build(engine);
    TwoWays ways(engine);
    for (int frame = 0; frame < 8; ++frame) EXPECT_EQ(ways.Draw(), 0) << "frame " << frame;
    // The layer was made once and then only shown.
    EXPECT_EQ(ways.redraws(), 1u);
}

TEST(StaticLayer, AChangeToAnythingItHoldsShowsInTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void(Backdrop&)> apply;
    };
    const Case cases[] = {
        {"the part moves a little", [](Backdrop& s) { s.part->transform()->SetPosition({0.6f, 1, 0}); }},
        {"the part turns", [](Backdrop& s) { s.part->transform()->SetRotation(5); }},
        {"the part is recoloured", [](Backdrop& s) { s.part->color = Color(0.6f, 0.9f, 0.6f); }},
        {"the part fades", [](Backdrop& s) { s.part->color.a = 0.5f; }},
        {"the part shows another picture", [](Backdrop& s) { s.part->picture = "Tomato"; }},
        {"the part is hidden", [](Backdrop& s) { s.part->SetEnabled(false); }},
        {"the skyline goes under the box", [](Backdrop& s) { s.skyline->sortingOrder = -6; }},
        {"the skyline goes over the box", [](Backdrop& s) { s.box->sortingOrder = -30; }},
        {"the sky changes colour", [](Backdrop& s) { s.camera->backgroundColor = Color(0.3f, 0.3f, 0.6f); }},
        {"the camera climbs", [](Backdrop& s) { s.camera->transform()->SetPosition({0, 0.25f, -10}); }},
        {"the lamp brightens", [](Backdrop& s) { s.lamp->intensity = 2; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        Engine engine;
        Backdrop scene = Build(engine);
        TwoWays ways(engine);
        for (int frame = 0; frame < 6; ++frame) ways.Draw();
        ASSERT_EQ(ways.redraws(), 1u);
        k.apply(scene);
        engine.Frame();
        EXPECT_EQ(ways.Draw(), 0);
        // And it stays right once the change has settled into the layer.
        for (int frame = 0; frame < 6; ++frame) ways.Draw();
        EXPECT_EQ(ways.Draw(), 0);
    }
}

TEST(StaticLayer, APieceThatKeepsMovingIsDrawnLiveAndTheLayerIsNotMadeAgain) {
    Engine engine;
    Backdrop scene = Build(engine);
    TwoWays ways(engine);
    for (int frame = 0; frame < 6; ++frame) ways.Draw();
    const uint64_t made = ways.redraws();
    for (int frame = 0; frame < 20; ++frame) {
        scene.top->transform()->SetPosition({0.3f + 0.05f * static_cast<float>(frame), 1.4f, 0});
        engine.Frame();
        EXPECT_EQ(ways.Draw(), 0) << "frame " << frame;
    }
    // Once the moving part left the layer, the rest stayed in it as it was.
    EXPECT_LE(ways.redraws(), made + 1);
}
