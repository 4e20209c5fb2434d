#include "platform/sdl/art/BackdropArt.h"

#include <cmath>
#include <cstdint>

#include "platform/sdl/Shapes.h"
#include "platform/sdl/art/CartoonStyle.h"

namespace platform::art::BackdropArt {
using engine::Color;
using engine::Vector2;
using namespace CartoonStyle;

namespace {
// The skyline's ground line and the cloud rows, in layer units; with the layers' parallax this puts the
// city just behind the counter at the start of a game.
constexpr float kGroundY = -2.7f;
constexpr float kCloudRow = 2.9f;
constexpr float kCloudsFrom = 3.0f;

// A fixed pseudo-random number in 0..1 for (index, salt): the same city and clouds every frame.
float Hash(int index, int salt) {
    uint32_t h = static_cast<uint32_t>(index) * 0x9E3779B1u ^ static_cast<uint32_t>(salt) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// 0 near the ground, 1 high above the city, where the sky turns to dusk.
float Height(const BackdropView& v) {
    return engine::Mathf::Clamp01((v.altitude - 12) / 110);
}

// 0 under a day sky, 1 under a night sky (a theme's dark background): the city lights up, the sun is a moon.
float Night(const BackdropView& v) {
    const float luma = 0.3f * v.sky.r + 0.59f * v.sky.g + 0.11f * v.sky.b;
    return engine::Mathf::Clamp01((0.42f - luma) / 0.25f);
}

// A daytime colour as the night has it.
Color AfterDark(Color day, Color night, const BackdropView& v) {
    return Mix(day, night, Night(v));
}

Color SkyTop(const BackdropView& v) {
    const Color day = Mix(Mix(v.sky, Color(0.22f, 0.45f, 0.86f), 0.45f), Color(0.1f, 0.1f, 0.32f), Height(v));
    return AfterDark(day, Mix(v.sky, Color(0.04f, 0.03f, 0.1f), 0.45f), v);
}

Color SkyBottom(const BackdropView& v) {
    const Color day = Mix(Mix(v.sky, Color(1, 1, 1), 0.5f), Color(0.55f, 0.46f, 0.78f), Height(v));
    return AfterDark(day, Mix(v.sky, Color(0.5f, 0.26f, 0.42f), 0.55f), v);
}

void Row(VectorPainter& painter, const BackdropView& v, int salt, float minHeight, float maxHeight,
         Color body, bool windows) {
    const float from = v.view.min().x - 1.5f, to = v.view.max().x + 1.5f;
    const Color lit = AfterDark(Color(1, 0.93f, 0.66f, 0.85f), Color(1, 0.82f, 0.4f, 1), v);
    // More windows are lit after dark.
    const float litShare = 0.45f + 0.25f * Night(v);
    // Buildings are laid from a fixed origin, so the row stays put as the view moves sideways.
    float x = -9;
    for (int i = 0; x < to; ++i) {
        const float width = 0.55f + 0.6f * Hash(i, salt);
        const float height = minHeight + (maxHeight - minHeight) * Hash(i, salt + 1);
        if (x + width > from) {
            const Vector2 c{x + width / 2, kGroundY + height / 2};
            painter.Fill(Shapes::Rectangle(c, {width / 2, height / 2}), body);
            // A lit edge on one side and a roof detail on some.
            painter.Fill(Shapes::Rectangle({x + width - 0.04f, c.y}, {0.04f, height / 2}),
                         Lighter(body, 0.12f));
            if (Hash(i, salt + 2) > 0.65f) {
                painter.Fill(Shapes::Rectangle({c.x, kGroundY + height + 0.12f}, {0.015f, 0.12f}), body);
            } else if (Hash(i, salt + 2) > 0.4f) {
                painter.Fill(Shapes::Rectangle({c.x, kGroundY + height + 0.05f}, {width * 0.3f, 0.05f}),
                             body);
            }
            if (windows) {
                const int columns = std::max(1, static_cast<int>(width / 0.2f));
                const int rows = static_cast<int>((height - 0.2f) / 0.26f);
                const float step = width / static_cast<float>(columns);
                for (int r = 0; r < rows; ++r) {
                    for (int col = 0; col < columns; ++col) {
                        const bool on = Hash(i * 97 + r * 13 + col, salt + 3) < litShare;
                        const Vector2 w{x + step * (static_cast<float>(col) + 0.5f),
                                        kGroundY + height - 0.22f - 0.26f * static_cast<float>(r)};
                        painter.Fill(Shapes::Rectangle(w, {step * 0.22f, 0.06f}),
                                     on ? lit : Darker(body, 0.12f));
                    }
                }
            }
        }
        x += width + 0.04f + 0.2f * Hash(i, salt + 4);
    }
}

void Cloud(VectorPainter& painter, Vector2 c, float scale, Color lit, Color shade) {
    struct Puff {
        Vector2 at;
        float radius;
    };
    const Puff puffs[] = {
        {{-0.55f, 0}, 0.32f}, {{-0.18f, 0.2f}, 0.45f}, {{0.3f, 0.14f}, 0.38f}, {{0.66f, -0.02f}, 0.27f}};
    // The shaded underside first, a little lower, then the lit puffs over it.
    for (int layer = 0; layer < 2; ++layer) {
        const Vector2 drop{0, layer == 0 ? -0.07f * scale : 0};
        const Color color = layer == 0 ? shade : lit;
        for (const Puff& p : puffs)
            painter.Fill(Shapes::Circle(c + p.at * scale + drop, p.radius * scale, 20), color);
        painter.Fill(Shapes::Capsule(c + Vector2{-0.6f, -0.14f} * scale + drop,
                                     c + Vector2{0.7f, -0.14f} * scale + drop, 0.17f * scale, 8),
                     color);
    }
}

void Stars(VectorPainter& painter, const engine::Bounds& area, float amount, float time) {
    // One star somewhere inside each cell of a fixed grid, most cells having one.
    const float cell = 0.9f;
    const int x0 = static_cast<int>(std::floor(area.min().x / cell)),
              x1 = static_cast<int>(area.max().x / cell);
    const int y0 = static_cast<int>(std::floor(area.min().y / cell)),
              y1 = static_cast<int>(area.max().y / cell);
    for (int gy = y0; gy <= y1; ++gy) {
        for (int gx = x0; gx <= x1; ++gx) {
            const int id = gx * 7919 + gy * 104729;
            if (Hash(id, 1) < 0.45f) continue;
            const Vector2 p{(static_cast<float>(gx) + Hash(id, 2)) * cell,
                            (static_cast<float>(gy) + Hash(id, 3)) * cell};
            const float twinkle = 0.6f + 0.4f * std::sin(time * (1 + 2 * Hash(id, 4)) + 6 * Hash(id, 5));
            painter.Fill(Shapes::Circle(p, 0.018f + 0.02f * Hash(id, 6), 8),
                         Color(1, 1, 0.9f, amount * twinkle));
        }
    }
}
}  // namespace

void FarSky(VectorPainter& painter, const BackdropView& v) {
    const engine::Bounds area{v.view.center, v.view.extents * 1.1f};
    painter.FillVertical(Shapes::Rectangle(area.center, area.extents), SkyTop(v), SkyBottom(v));
    const float stars = std::max(engine::Mathf::Clamp01((Height(v) - 0.35f) * 2.5f), Night(v));
    if (stars > 0) Stars(painter, area, stars, v.time);

    // The sun by day; by night a pale moon with a crater or two.
    const Vector2 sun{1.55f, 3.9f};
    const float night = Night(v);
    painter.Glow(sun, 1.8f, AfterDark(Color(1, 0.96f, 0.75f, 0.45f), Color(0.75f, 0.8f, 1, 0.22f), v));
    painter.Fill(Shapes::Circle(sun, 0.55f, 40),
                 AfterDark(Color(1, 0.91f, 0.55f), Color(0.9f, 0.9f, 0.82f), v));
    painter.Fill(Shapes::Circle(sun + Vector2{-0.08f, 0.08f}, 0.42f, 36),
                 AfterDark(Color(1, 0.96f, 0.74f), Color(0.98f, 0.97f, 0.9f), v));
    if (night > 0) {
        const Color crater(0.8f, 0.8f, 0.74f, night);
        painter.Fill(Shapes::Circle(sun + Vector2{0.16f, -0.12f}, 0.11f, 16), crater);
        painter.Fill(Shapes::Circle(sun + Vector2{-0.2f, -0.2f}, 0.07f, 12), crater);
    }
}

void Skyline(VectorPainter& painter, const BackdropView& v) {
    if (v.view.min().y > kGroundY + 3.5f) return;  // far above the city
    const Color haze = SkyBottom(v);
    Row(painter, v, 11, 1.3f, 2.9f,
        AfterDark(Mix(Color(0.6f, 0.7f, 0.88f), haze, 0.45f), Mix(Color(0.2f, 0.14f, 0.3f), haze, 0.3f), v),
        false);
    Row(painter, v, 23, 0.6f, 1.9f,
        AfterDark(Mix(Color(0.42f, 0.53f, 0.78f), haze, 0.2f), Color(0.12f, 0.09f, 0.2f), v), true);
    // A line of trees along the street, then the ground beneath the city.
    const Color trees =
        AfterDark(Mix(Color(0.36f, 0.62f, 0.42f), haze, 0.15f), Color(0.08f, 0.12f, 0.14f), v);
    for (int i = 0; i < 30; ++i) {
        const float x = -9 + 0.62f * static_cast<float>(i) + 0.2f * Hash(i, 41);
        painter.Fill(Shapes::Circle({x, kGroundY + 0.12f}, 0.26f + 0.1f * Hash(i, 42), 20), trees);
    }
    // The street along the city, then a park that darkens towards the viewer.
    const float wide = v.view.extents.x * 1.2f;
    painter.Fill(Shapes::Rectangle({v.view.center.x, kGroundY - 0.06f}, {wide, 0.08f}),
                 AfterDark(Mix(Color(0.7f, 0.72f, 0.78f), haze, 0.2f), Color(0.22f, 0.2f, 0.28f), v));
    const Color grass = AfterDark(Mix(Color(0.5f, 0.74f, 0.42f), haze, 0.1f), Color(0.1f, 0.16f, 0.16f), v);
    const Color nearGrass = AfterDark(Color(0.3f, 0.55f, 0.3f), Color(0.05f, 0.08f, 0.09f), v);
    painter.FillShaded(Shapes::Rectangle({v.view.center.x, kGroundY - 20.14f}, {wide, 20}),
                       [&](Vector2 p) { return Mix(grass, nearGrass, (kGroundY - p.y) / 4); });
}

void Clouds(VectorPainter& painter, const BackdropView& v) {
    const Color dusk = AfterDark(SkyTop(v), Color(0.3f, 0.24f, 0.42f), v);
    const float dim = std::max(Height(v) * 0.5f, Night(v) * 0.75f);
    const Color lit = Mix(Color(1, 1, 1), dusk, dim);
    const Color shade = Mix(Color(0.82f, 0.89f, 0.98f), dusk, 0.15f + dim * 0.7f);
    const int first =
        std::max(0, static_cast<int>(std::floor((v.view.min().y - kCloudsFrom) / kCloudRow)) - 1);
    const int last = static_cast<int>(std::ceil((v.view.max().y - kCloudsFrom) / kCloudRow)) + 1;
    for (int k = first; k <= last; ++k) {
        const float scale = 0.65f + 0.5f * Hash(k, 7);
        const float speed = 0.04f + 0.08f * Hash(k, 8);
        const float x = engine::Mathf::Repeat((Hash(k, 9) * 2 - 1) * 3.5f + v.time * speed + 6, 12) - 6;
        const float y = kCloudsFrom + static_cast<float>(k) * kCloudRow + Hash(k, 10) * 1.1f;
        Cloud(painter, {x, y}, scale, lit, shade);
    }
}

}  // namespace platform::art::BackdropArt
