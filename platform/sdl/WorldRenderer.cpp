/*
 * Paints one frame of the game world through a shared painter, back to front: background, sprites,
 * world text, particles, glows, then a full-screen overlay. Draw sets the engine and gathers the
 * lights first, because the later passes read both from members. Sprites are culled, sorted and
 * searched from the top for a picture that hides the rest before any are painted. Positions go
 * from local to world to target units with y running down, and scale_ comes in only where real
 * pixels matter, as in picture sizes and the clear test.
 */
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "platform/sdl/PlainShapes.h"

namespace platform {
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
// Artwork may reach a little past a sprite's box (an outline, a shadow) beyond what its picture declares.
constexpr float kCullMargin = 0.2f;


// Built from TransformPoint itself, so the transform's own rules decide the result; the z that
// comes back is dropped.
Affine LocalToWorld(const engine::Transform& t) {
    return Affine::Sampled([&t](Vector2 p) { return Vector2(t.TransformPoint(Vector3(p))); });
}

// Two boxes meet when, on both axes, their centres are no farther apart than their half sizes
// together. The margin widens that limit, and boxes that just touch count as overlapping.
bool Overlaps(const engine::Bounds& a, const engine::Bounds& b, float margin) {
    return std::fabs(a.center.x - b.center.x) <= a.extents.x + b.extents.x + margin &&
           std::fabs(a.center.y - b.center.y) <= a.extents.y + b.extents.y + margin;
}

// World units to target pixels (origin top left) as the camera sees them.
Affine ViewOf(const engine::Camera& camera) {
    const float height = static_cast<float>(engine::Screen::height());
    // Screen points count y upwards and the target counts it downwards, hence the subtraction: on
    // a screen 1280 high, a point at y = 1280 lands on row 0.
    return Affine::Sampled([&](Vector2 w) {
        const Vector3 s = camera.WorldToScreenPoint(Vector3(w));
        return Vector2{s.x, height - s.y};
    });
}

Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

Path ScreenRect() {
    // Half the size serves as both centre and half extents, so a 720 by 1280 screen gives a
    // rectangle from (0, 0) to (720, 1280).
    const Vector2 half = ScreenSize() / 2;
    return Shapes::Rectangle(half, half);
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The name of the sprite's picture: its own picture, else its style.
std::string_view PictureName(const engine::SpriteRenderer& s) {
    return s.picture.empty() ? std::string_view(s.styleName) : std::string_view(s.picture);
}

// The box the picture is drawn over in the sprite's local units: its size grown by the picture's reach.
std::array<Vector2, 4> PictureCorners(const engine::SpriteRenderer& s, const engine::PictureSource* source) {
    // Reach is a share of the sprite's size, not a length: a sprite 2 wide with reachLeft 0.1
    // starts at -1.2 instead of -1. Without a source the box is the plain size.
    const Vector2 h = s.size / 2;
    Vector2 lo = -h, hi = h;
    if (source) {
        lo -= Vector2{source->reachLeft * s.size.x, source->reachBottom * s.size.y};
        hi += Vector2{source->reachRight * s.size.x, source->reachTop * s.size.y};
    }
    // Bottom left, bottom right, top right, top left. Callers take corner 1 minus 0 as the width
    // and 3 minus 0 as the height, so this order must hold.
    return {Vector2{lo.x, lo.y}, Vector2{hi.x, lo.y}, Vector2{hi.x, hi.y}, Vector2{lo.x, hi.y}};
}

// Whether p lies inside the convex quad (either winding).
bool Inside(const std::array<Vector2, 4>& quad, Vector2 p) {
    int sign = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 a = quad[i], b = quad[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        // A point exactly on an edge's line takes no side, so a picture that fits the screen to
        // the pixel still counts as covering it.
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// The flip comes first, in local space, so the sprite mirrors about its own origin and not about
// the world's.
Affine SpriteToTarget(const engine::SpriteRenderer& s, const Affine& view) {
    const Affine flip = Affine::Scale({s.flipX ? -1.f : 1.f, s.flipY ? -1.f : 1.f});
    return flip.Then(LocalToWorld(*s.transform())).Then(view);
}
}  // namespace

// Point lights add to the ambient colour and the sum is clamped: ambient 0.3 with two lights of
// 0.5 gives 1, not 1.3. Alpha stays 1, so lighting never changes how transparent something is.
// Without a global light the result is white, even when point lights exist.
Color WorldRenderer::Lighting::At(Vector2 world) const {
    if (!global) return Color::white();
    Color c = ambient;
    for (const engine::Light2D* light : points) {
        const Color add = light->ContributionAt(world);
        c = {c.r + add.r, c.g + add.g, c.b + add.b, 1};
    }
    return {engine::Mathf::Clamp01(c.r), engine::Mathf::Clamp01(c.g), engine::Mathf::Clamp01(c.b), 1};
}

// Reads engine_, so it may only be called once Draw has set it.
bool WorldRenderer::Drawn(const engine::Behaviour& b) const {
    const GameObject* o = b.gameObject();
    return !o->IsDestroyPending() && (o->scene() == &engine_->activeScene() || o->scene() == &engine_->keptScene());
}

void WorldRenderer::Draw(engine::Engine& engine) {
    engine_ = &engine;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Affine view = ViewOf(*camera);
    GatherLights();
    const std::vector<Item> items = VisibleSprites(*camera);
    // Whatever lies under the last opaque picture that covers the view would only be painted over.
    std::optional<size_t> cover;
    // Searches from the topmost sprite down and stops at the first cover. Index 0 is a valid
    // cover, which is why an optional is used and not a zero default.
    for (size_t i = items.size(); i-- > 0 && !cover;)
        if (CoversView(*items[i].sprite, SpriteToTarget(*items[i].sprite, view))) cover = i;
    if (!cover) DrawBackground(*camera);
    // With five sprites and a cover at index 3, only 3 and 4 are drawn; with no cover, all five
    // are.
    for (size_t i = cover.value_or(0); i < items.size(); ++i)
        DrawSprite(*items[i].sprite, SpriteToTarget(*items[i].sprite, view));
    DrawWorldText(view);
    DrawParticles(view);
    DrawGlows(view);
    DrawOverlay();
    painter_.SetTint(Color::white());
}

void WorldRenderer::DrawBackground(const engine::Camera& camera) {
    const Color background = Times(camera.backgroundColor, lighting_.At(camera.transform()->position()));
    painter_.SetTint(Color::white());
    // A clear is nearly free where a full-screen fill blends every pixel; with letterbox bars around the
    // screen, only the screen is filled.
    int width = 0, height = 0;
    // Rounded to whole pixels below, so a fractional scale can still match the output size. If SDL
    // can't report that size, the fill is used.
    const Vector2 size = ScreenSize() * scale_;
    const bool wholeTarget = SDL_GetRendererOutputSize(painter_.renderer(), &width, &height) == 0 &&
                             std::lround(size.x) == width && std::lround(size.y) == height;
    if (wholeTarget) {
        painter_.Clear(background);
        return;
    }
    painter_.SetTransform({});
    painter_.Fill(ScreenRect(), background);
}

void WorldRenderer::GatherLights() {
    // Drops last frame's light pointers before new ones are collected; those lights may be gone by
    // now.
    lighting_ = {};
    // The sum starts from black, so the first global light sets the ambient level instead of
    // adding to the white default.
    Color global(0, 0, 0, 1);
    for (const engine::Light2D* light : engine::Light2D::Enabled()) {
        if (!Drawn(*light)) continue;
        if (light->lightType == engine::Light2D::LightType::Global) {
            const Color c = light->ContributionAt({});
            global = {global.r + c.r, global.g + c.g, global.b + c.b, 1};
            lighting_.global = true;
        } else {
            lighting_.points.push_back(light);
        }
    }
    if (lighting_.global) lighting_.ambient = global;
}

// Each z is read once and kept in the item for sorting. The sort is stable, so sprites equal in
// layer, order and z keep the order in which Enabled lists them.
std::vector<WorldRenderer::Item> WorldRenderer::VisibleSprites(const engine::Camera& camera) {
    std::vector<Item> items;
    const engine::Bounds seen = camera.worldViewBounds();
    for (const engine::SpriteRenderer* s : engine::SpriteRenderer::Enabled()) {
        if (!Drawn(*s)) continue;
        float margin = kCullMargin;
        if (const engine::PictureSource* p = pictures_.Source(PictureName(*s))) {
            const float reach = std::max({p->reachLeft, p->reachBottom, p->reachRight, p->reachTop});
            // The largest reach times the longer side gives one margin for every direction: reach
            // 0.25 on a 2 by 1 sprite at scale 1 adds 0.5, making 0.7 in all.
            margin += reach * std::max(s->size.x, s->size.y) * s->transform()->lossyScale().x;
        }
        if (Overlaps(seen, s->bounds(), margin)) items.push_back({s, s->transform()->position().z});
    }
    // Lower layers and orders first; within one order the farther (greater z) first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sprite->sortingLayer != b.sprite->sortingLayer) return a.sprite->sortingLayer < b.sprite->sortingLayer;
        if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
        return a.z > b.z;
    });
    return items;
}

// The cheap refusals come first, and the picture itself is requested only once the geometry fits.
// The quad is convex, so holding the screen's four corners means holding the whole screen.
bool WorldRenderer::CoversView(const engine::SpriteRenderer& s, const Affine& toTarget) {
    if (s.color.a < 1) return false;
    const engine::PictureSource* source = pictures_.Source(PictureName(s));
    if (!source) return false;
    std::array<Vector2, 4> quad = PictureCorners(s, source);
    for (Vector2& c : quad) c = toTarget.Apply(c);
    const Vector2 size = ScreenSize();
    for (Vector2 corner : {Vector2{0, 0}, Vector2{size.x, 0}, size, Vector2{0, size.y}})
        if (!Inside(quad, corner)) return false;
    // The quad is already in target units, so its edge lengths are the size shown: an edge of 100
    // at scale 2 asks for 200 pixels.
    const Vector2 w = quad[1] - quad[0], h = quad[3] - quad[0];
    return pictures_.Get(PictureName(s), w.magnitude() * scale_, h.magnitude() * scale_).opaque;
}

void WorldRenderer::DrawSprite(const engine::SpriteRenderer& s, const Affine& toTarget) {
    const std::string_view name = PictureName(s);
    const engine::PictureSource* source = pictures_.Source(name);
    const Affine toWorld = LocalToWorld(*s.transform());
    // A nameless sprite gets its plain shape, and so does one whose name has no source, unless its
    // shape is Image. The plain shape is lit by one sample at the sprite's position, through the
    // tint.
    if (name.empty() || (!source && s.shape != engine::SpriteShape::Image)) {
        painter_.SetTransform(toTarget);
        painter_.SetTint(lighting_.At(s.transform()->position()));
        PlainShapes::Draw(painter_, s);
        return;
    }
    const std::array<Vector2, 4> corners = PictureCorners(s, source);
    const Vector2 w = toTarget.ApplyVector(corners[1] - corners[0]), h = toTarget.ApplyVector(corners[3] - corners[0]);
    const Picture& picture = pictures_.Get(name, w.magnitude() * scale_, h.magnitude() * scale_);
    std::array<Color, 4> colors;
    for (size_t i = 0; i < 4; ++i) {
        // toTarget already contains the flip but toWorld does not, so the corner is mirrored here
        // to sample the light where it will appear: with flipX, corner (-1, 0.5) is lit as (1,
        // 0.5).
        const Vector2 flipped{s.flipX ? -corners[i].x : corners[i].x, s.flipY ? -corners[i].y : corners[i].y};
        colors[i] = Times(s.color, lighting_.At(toWorld.Apply(flipped)));
    }
    // An opaque picture overwrites what is under it rather than blending, unless the sprite fades it.
    if (picture.opaque)
        SDL_SetTextureBlendMode(picture.texture, s.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    painter_.SetTransform(toTarget);
    // The light is already in the corner colours; a tint left from an earlier draw would colour
    // the picture twice.
    painter_.SetTint(Color::white());
    painter_.Texture(picture.texture, corners, colors, picture.uv);
}

void WorldRenderer::DrawWorldText(const Affine& view) {
    painter_.SetTransform(view);
    for (const engine::TextLabel* label : engine::TextLabel::Enabled()) {
        if (!Drawn(*label) || label->gameObject()->GetComponent<engine::RectTransform>()) continue;
        // A generous box around the object: the label's alignment places the text against its point.
        const Vector2 at = label->transform()->position();
        // A font size of 0.5 gives a box 12 wide and 1 high, centred on the object.
        const Vector2 half{label->fontSize * 12, label->fontSize};
        painter_.SetTint(lighting_.At(at));
        text_.Draw(painter_, *label, {at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y}, 1);
    }
}

void WorldRenderer::DrawParticles(const Affine& view) {
    painter_.SetTransform(view);
    for (const engine::ParticleSystem* system : engine::ParticleSystem::Enabled()) {
        if (!Drawn(*system)) continue;
        for (const engine::Particle& p : system->particles()) {
            const Vector2 at = system->WorldPosition(p);
            const float r = p.size / 2;
            painter_.SetTint(lighting_.At(at));
            // A darker rim and a lighter core: a crumb or a scrap of confetti catching the light.
            const Color rim(p.color.r * 0.72f, p.color.g * 0.72f, p.color.b * 0.72f, p.color.a);
            painter_.Fill(Shapes::Circle(at, r, 10), rim);
            // The core sits up and to the left but stays inside the rim: for r = 10 its centre
            // moves about 2.1 and its radius is 7, so it reaches 9.1 at most.
            painter_.Fill(Shapes::Circle(at + Vector2{-r, r} * 0.15f, r * 0.7f, 10), p.color);
        }
    }
    painter_.SetTint(Color::white());
}

void WorldRenderer::DrawGlows(const Affine& view) {
    if (lighting_.points.empty()) return;
    painter_.SetTint(Color::white());
    painter_.SetBlendMode(SDL_BLENDMODE_ADD);
    painter_.SetTransform(view);
    // The glow fades as (1 - d²)², the fall-off Light2D reports, so what is lit and what glows agree.
    for (const engine::Light2D* light : lighting_.points) {
        // Intensity scales the colour and not the alpha, so a stronger light adds more to what is
        // already painted.
        const float k = light->intensity;
        painter_.Glow(light->transform()->position(), light->pointRadius,
                      Color(light->color.r * k, light->color.g * k, light->color.b * k, 1));
    }
    // The overlay and later painting share this painter and would otherwise be added to the
    // picture instead of blended over it.
    painter_.SetBlendMode(SDL_BLENDMODE_BLEND);
}

void WorldRenderer::DrawOverlay() {
    const engine::VirtualCamera* live = engine::VirtualCamera::Live();
    if (!live || live->overlayImageAlpha <= 0) return;
    painter_.SetTransform({});
    painter_.SetTint(Color::white());
    Color c = live->overlayColor;
    // The two alphas multiply: a colour alpha of 0.5 with an image alpha of 0.4 gives 0.2. An
    // image alpha above 1 counts as 1.
    c.a *= engine::Mathf::Clamp01(live->overlayImageAlpha);
    if (live->overlayImage.empty()) {
        painter_.Fill(ScreenRect(), c);
        return;
    }
    // The picture takes the overlay's colour: a white vignette flashes red.
    const Vector2 size = ScreenSize();
    const Picture& picture = pictures_.Get(live->overlayImage, size.x * scale_, size.y * scale_);
    // SDL keeps the blend mode on the texture, and DrawSprite may have turned blending off for
    // this same picture; the overlay's alpha would then have no effect.
    if (picture.opaque) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    // Target coordinates run downwards, so the picture's top row goes at y = 0.
    painter_.Texture(picture.texture, {Vector2{0, size.y}, Vector2{size.x, size.y}, Vector2{size.x, 0}, Vector2{0, 0}},
                     {c, c, c, c}, picture.uv);
}

}  // namespace platform
