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
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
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

// World units to target pixels (origin top left) as the camera sees them.
Affine ViewOf(const engine::Camera& camera) {
    const float height = static_cast<float>(engine::Screen::height());
    return Affine::Sampled([&](Vector2 w) {
        const Vector3 s = camera.WorldToScreenPoint(Vector3(w));
        return Vector2{s.x, height - s.y};
    });
}

Path ScreenRect() {
    const Vector2 half{static_cast<float>(engine::Screen::width()) / 2,
                       static_cast<float>(engine::Screen::height()) / 2};
    return Shapes::Rectangle(half, half);
}
}  // namespace

void WorldRenderer::Draw(engine::Engine& engine) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Affine view = ViewOf(*camera);
    painter_.SetTint(Color::white());
    painter_.SetTransform({});
    painter_.Fill(ScreenRect(), camera->backgroundColor);
    DrawBackdrop(engine, *camera, view);
    DrawSprites(engine, *camera, view);
    DrawWorldText(engine, view);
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
        if (a.sprite->sortingLayer != b.sprite->sortingLayer)
            return a.sprite->sortingLayer < b.sprite->sortingLayer;
        if (a.sprite->sortingOrder != b.sprite->sortingOrder)
            return a.sprite->sortingOrder < b.sprite->sortingOrder;
        return a.z > b.z;
    });
    for (const Item& item : items) {
        const engine::SpriteRenderer& s = *item.sprite;
        const Affine flip = Affine::Scale({s.flipX ? -1.f : 1.f, s.flipY ? -1.f : 1.f});
        const Affine toTarget = flip.Then(LocalToWorld(*s.transform())).Then(view);
        if (artwork_.Draw(painter_, s, toTarget)) continue;
        painter_.SetTransform(toTarget);
        art::SpriteArt::Draw(painter_, s, images_);
    }
}

void WorldRenderer::DrawWorldText(engine::Engine& engine, const Affine& view) {
    painter_.SetTransform(view);
    painter_.SetTint(Color::white());
    ForEachObject(engine, [&](GameObject& o) {
        const auto* label = o.GetComponent<engine::TextLabel>();
        if (!label || !label->isActiveAndEnabled() || o.GetComponent<engine::RectTransform>()) return;
        // A generous box around the object: the label's alignment places the text against its point.
        const Vector2 at = o.transform()->position();
        const Vector2 half{label->fontSize * 12, label->fontSize};
        painter_.Flush();
        text_.Draw(painter_, *label, {at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y}, 1);
    });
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
        // The glow fades as (1 - d²)², the fall-off Light2D reports, so what is lit and what glows agree.
        for (const engine::Light2D* light : points) {
            const float k = light->intensity;
            painter_.Glow(light->transform()->position(), light->pointRadius,
                          Color(light->color.r * k, light->color.g * k, light->color.b * k, 1));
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
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    if (live->overlayImage.empty()) {
        Color c = live->overlayColor;
        c.a *= alpha;
        painter_.Fill(ScreenRect(), c);
        return;
    }
    if (SDL_Texture* texture = images_.Find(live->overlayImage)) {
        const Color c(1, 1, 1, alpha);
        // Target coordinates run downwards, so the picture's top row goes at y = 0.
        painter_.Texture(texture, {Vector2{0, h}, Vector2{w, h}, Vector2{w, 0}, Vector2{0, 0}}, {c, c, c, c});
        return;
    }
    // A named picture that is missing is taken for a vignette: the colour gathers towards the edges.
    Color edge = live->overlayColor;
    edge.a *= alpha;
    Color clear = edge;
    clear.a = 0;
    const Vector2 centre{w / 2, h / 2}, inner{w * 0.38f, h * 0.36f}, outer{w * 0.75f, h * 0.75f};
    constexpr int kSegments = 48;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * engine::Mathf::PI * static_cast<float>(i) / kSegments;
        const float a1 = 2 * engine::Mathf::PI * static_cast<float>(i + 1) / kSegments;
        const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        const Path band = {centre + Vector2{d0.x * inner.x, d0.y * inner.y},
                           centre + Vector2{d1.x * inner.x, d1.y * inner.y},
                           centre + Vector2{d1.x * outer.x, d1.y * outer.y},
                           centre + Vector2{d0.x * outer.x, d0.y * outer.y}};
        painter_.FillShaded(
            band,
            [&](Vector2 p) {
                const Vector2 q{(p.x - centre.x) / inner.x, (p.y - centre.y) / inner.y};
                return q.sqrMagnitude() <= 1.01f ? clear : edge;
            },
            VectorPainter::Edge::Sharp);
    }
}

}  // namespace platform
