#include "content/CityBackdrop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/BackgroundMover.h"
#include "game/presentation/CloudRows.h"
#include "game/presentation/SkyTint.h"

using namespace engine;

namespace {
// Behind everything else, back to front.
enum BackdropLayer { kSky = -30, kStars = -29, kSunAndMoon = -28, kSkyline = -20, kClouds = -10 };
constexpr int kCloudPool = 6;

SpriteRenderer* AddPicture(Scene& s, const std::string& name, Transform* parent, Vector2 at, Vector2 size,
                           int layer) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->styleName = name;
    sprite->size = size;
    sprite->sortingLayer = layer;
    return sprite;
}

Transform* AddLayer(Scene& s, Transform* background, const char* name, float parallax) {
    GameObject* layer = s.CreateObject(name, background);
    layer->AddComponent<BackgroundMover>()->moveScale = parallax;
    return layer->transform();
}
}  // namespace

void AddCityBackdrop(Scene& s, Camera& camera) {
    GameObject* background = s.CreateObject("Background");
    Transform* farSky = AddLayer(s, background->transform(), "FarSky", 0.92f);
    Transform* skyline = AddLayer(s, background->transform(), "Skyline", 0.75f);
    Transform* cloudLayer = AddLayer(s, background->transform(), "Clouds", 0.55f);

    auto* tint = background->AddComponent<SkyTint>();
    // The sky and the stars ride on the camera, a little larger than its view so its shake and roll never
    // show an edge.
    const float viewHeight = 2 * camera.orthographicSize;
    const Vector2 cover{viewHeight * 9 / 16 * 1.12f, viewHeight * 1.07f};
    tint->sky = AddPicture(s, "Sky", camera.transform(), {0, 0}, cover, kSky);
    tint->stars = AddPicture(s, "Stars", camera.transform(), {0, 0}, cover, kStars);
    tint->sun = AddPicture(s, "Sun", farSky, {1.55f, 3.9f}, {3.6f, 3.6f}, kSunAndMoon);
    tint->moon = AddPicture(s, "Moon", farSky, {1.55f, 3.9f}, {3.6f, 3.6f}, kSunAndMoon);
    // The skyline's ground line is 2.7 units below the layer's origin: just behind the counter at the start.
    tint->city.push_back(AddPicture(s, "Skyline", skyline, {0, -3}, {10, 7}, kSkyline));

    auto* rows = cloudLayer->gameObject()->AddComponent<CloudRows>();
    rows->pictures = {"CloudA", "CloudB"};
    for (int i = 0; i < kCloudPool; ++i)
        rows->pool.push_back(AddPicture(s, "Cloud" + std::to_string(i), cloudLayer, {0, 0}, rows->size, kClouds));
    tint->clouds = rows;
}
