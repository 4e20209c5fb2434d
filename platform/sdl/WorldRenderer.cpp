#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "platform/sdl/art/BackdropArt.h"
#include "platform/sdl/art/CartoonStyle.h"
#include "platform/sdl/art/SpriteArt.h"

namespace platform {
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
// Artwork may reach a little past a sprite's box (a ribbon's medal, an outline).
constexpr float kCullMargin = 0.4f;

template <class F>
void ForEachObject(engine::Engine& engine, F&& f) {
    for (engine::Scene* scene : {&engine.keptScene(), &engine.activeScene()})
        for (GameObject* o : scene->AllObjects())
            if (o->activeInHierarchy() && !o->IsDestroyPending()) f(*o);
}

Affine LocalToWorld(const engine::Transform& t) {
    return Affine::Sampled([&t](Vector2 p) { return Vector2(t.TransformPoint(Vector3(p))); });
}

bool Overlaps(const engine::Bounds& a, const engine::Bounds& b, float margin) {
    return std::fabs(a.center.x - b.center.x) <= a.extents.x + b.extents.x + margin &&
           std::fabs(a.center.y - b.center.y) <= a.extents.y + b.extents.y + margin;
}

Path ScreenRect() {
    const Vector2 half{static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
    return Shapes::Rectangle(half, half);
}
}  // namespace

Affine WorldRenderer::ViewOf(const engine::Camera& camera) {
    const float height = static_cast<float>(engine::Screen::height());
    return Affine::Sampled([&](Vector2 w) {
        const Vector3 s = camera.WorldToScreenPoint(Vector3(w));
        return Vector2{s.x, height - s.y};
    });
}

void WorldRenderer::Draw(engine::Engine& engine) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Affine view = ViewOf(*camera);
    painter_.SetTint(Color::white());
    painter_.SetTransform({});
    painter_.Fill(ScreenRect(), camera->backgroundColor);
    DrawBackdrop(engine, *camera, view);
    DrawSprites(engine, *camera, view);
    DrawParticles(engine, view);
    DrawLights(engine, view);
    DrawOverlay();
    painter_.SetTint(Color::white());
}

void WorldRenderer::DrawBackdrop(engine::Engine& engine, const engine::Camera& camera, const Affine& view) {
    using Layer = void (*)(VectorPainter&, const art::BackdropView&);
    const std::pair<const char*, Layer> layers[] = {{"FarSky", art::BackdropArt::FarSky},
                                                    {"Skyline", art::BackdropArt::Skyline},
                                                    {"Clouds", art::BackdropArt::Clouds}};
    const engine::Bounds seen = camera.worldViewBounds();
    for (GameObject* root : engine.activeScene().RootObjects()) {
        if (root->name != "Background" || !root->activeInHierarchy()) continue;
        for (const auto& [name, draw] : layers) {
            engine::Transform* layer = root->transform()->Find(name);
            if (!layer || !layer->gameObject()->activeInHierarchy()) continue;
            // The view in the layer's own units, so the artwork can fill exactly what is seen.
            Path corners = Shapes::Rectangle(seen.center, seen.extents);
            for (Vector2& c : corners) c = layer->InverseTransformPoint(Vector3(c));
            art::BackdropView v;
            v.view = Shapes::Extent(corners);
            v.sky = camera.backgroundColor;
            v.altitude = camera.transform()->position().y;
            v.time = engine::Time::time();
            painter_.SetTransform(LocalToWorld(*layer).Then(view));
            painter_.SetTint(Color::white());
            draw(painter_, v);
        }
    }
}

void WorldRenderer::DrawSprites(engine::Engine& engine, const engine::Camera& camera, const Affine& view) {
    struct Item {
        const engine::SpriteRenderer* sprite;
        float z;
    };
    std::vector<Item> items;
    const engine::Bounds seen = camera.worldViewBounds();
    ForEachObject(engine, [&](GameObject& o) {
        for (const engine::SpriteRenderer* s : o.GetComponents<engine::SpriteRenderer>())
            if (s->isActiveAndEnabled() && Overlaps(seen, s->bounds(), kCullMargin))
                items.push_back({s, o.transform()->position().z});
    });
    // Lower layers and orders first; within one order the farther (greater z) first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sprite->sortingLayer != b.sprite->sortingLayer) return a.sprite->sortingLayer < b.sprite->sortingLayer;
        if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
        return a.z > b.z;
    });
    for (const Item& item : items) {
        const engine::SpriteRenderer& s = *item.sprite;
        const Affine flip = Affine::Scale({s.flipX ? -1.f : 1.f, s.flipY ? -1.f : 1.f});
        painter_.SetTransform(flip.Then(LocalToWorld(*s.transform())).Then(view));
        art::SpriteArt::Draw(painter_, s, images_);
    }
}

void WorldRenderer::DrawParticles(engine::Engine& engine, const Affine& view) {
    painter_.SetTransform(view);
    painter_.SetTint(Color::white());
    ForEachObject(engine, [&](GameObject& o) {
        for (const engine::ParticleSystem* system : o.GetComponents<engine::ParticleSystem>()) {
            if (!system->isActiveAndEnabled()) continue;
            for (const engine::Particle& p : system->particles()) {
                const Vector2 at = system->WorldPosition(p);
                const float r = p.size / 2;
                painter_.Fill(Shapes::Circle(at, r, 10), art::CartoonStyle::Darker(p.color, 0.28f));
                painter_.Fill(Shapes::Circle(at + Vector2{-r, r} * 0.15f, r * 0.7f, 10), p.color);
            }
        }
    });
}

void WorldRenderer::DrawLights(engine::Engine& engine, const Affine& view) {
    Color global(0, 0, 0, 1);
    bool anyGlobal = false;
    std::vector<const engine::Light2D*> points;
    ForEachObject(engine, [&](GameObject& o) {
        for (const engine::Light2D* light : o.GetComponents<engine::Light2D>()) {
            if (!light->isActiveAndEnabled()) continue;
            if (light->lightType == engine::Light2D::LightType::Global) {
                const Color c = light->ContributionAt({});
                global = {global.r + c.r, global.g + c.g, global.b + c.b, 1};
                anyGlobal = true;
            } else {
                points.push_back(light);
            }
        }
    });
    painter_.SetTint(Color::white());
    if (anyGlobal) {
        // Global light multiplies what is drawn: below 1 it dims and colours the scene.
        painter_.SetBlendMode(SDL_BLENDMODE_MOD);
        painter_.SetTransform({});
        painter_.Fill(ScreenRect(), global);
    }
    if (!points.empty()) {
        painter_.SetBlendMode(SDL_BLENDMODE_ADD);
        painter_.SetTransform(view);
        for (const engine::Light2D* light : points) {
            const Color c = light->color;
            const float intensity = light->intensity;
            // Sampled at the same fall-off the light reports, (1 - d²)², so glow and gameplay agree.
            painter_.FillRadial(light->transform()->position(), light->pointRadius, [=](float t) {
                const float k = (1 - t * t) * (1 - t * t) * intensity;
                return Color(c.r * k, c.g * k, c.b * k, 1);
            }, 6);
        }
    }
    painter_.SetBlendMode(SDL_BLENDMODE_BLEND);
}

void WorldRenderer::DrawOverlay() {
    const engine::VirtualCamera* live = engine::VirtualCamera::Live();
    if (!live || live->overlayImageAlpha <= 0) return;
    painter_.SetTransform({});
    painter_.SetTint(Color::white());
    const float alpha = engine::Mathf::Clamp01(live->overlayImageAlpha);
    if (SDL_Texture* texture = images_.Find(live->overlayImage)) {
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        const Color c(1, 1, 1, alpha);
        // Target coordinates run downwards, so the picture's top row goes at y = 0.
        painter_.Texture(texture, {Vector2{0, h}, Vector2{w, h}, Vector2{w, 0}, Vector2{0, 0}}, {c, c, c, c});
        return;
    }
    Color c = live->overlayColor;
    c.a *= alpha;
    painter_.Fill(ScreenRect(), c);
}

}  // namespace platform
