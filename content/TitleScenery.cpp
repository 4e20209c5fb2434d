/*
 * Fills the title scene's view with a sky sprite and sets up the rain that falls in front of it.
 * The main camera's size fixes every position, so the scene needs its camera before this runs.
 * Each ingredient becomes a template for the spawner, two markers above the view bound the rain,
 * and a trigger below it catches the pieces.
 */
#include "content/TitleScenery.h"

#include "content/StackingTuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stacking/RainCuller.h"
#include "game/stacking/SandwichRain.h"

using namespace engine;

namespace {
// Portrait, as the game's logical screen.
constexpr float kAspect = 9.f / 16.f;
// Rain pieces look a little further away than the parts of a game.
constexpr float kPieceScale = 0.7f;

FloatReference Value(float v) {
    FloatReference r;
    r.constantVariable = v;
    return r;
}

Template RainPiece(const IngredientDesign& design) {
    // The design is captured by value, so the template stays usable after the tuning it came from
    // is gone.
    return Template("Rain" + design.name, [design](GameObject& root) {
        const Vector2 size{design.width * kPieceScale, design.height * kPieceScale};
        auto* sprite = root.AddComponent<SpriteRenderer>();
        sprite->size = size;
        sprite->styleName = design.picture.empty() ? design.name : design.picture;
        sprite->sortingOrder = -50;
        // Without gravity, nothing accelerates a piece beyond the fall speed the rain sets.
        root.AddComponent<Rigidbody2D>()->SetGravityScale(0);
        root.AddComponent<BoxCollider2D>()->SetSize(size);
    });
}

// Returns the first tagged object that really has a Camera; a tagged object without one is passed
// over. Null when there is none.
Camera* MainCamera(const Scene& s) {
    for (GameObject* o : s.AllObjects())
        if (o->tag == "MainCamera")
            if (auto* camera = o->GetComponent<Camera>()) return camera;
    return nullptr;
}
}  // namespace

void AddTitleScenery(Scene& s, const StackingTuning* tuning) {
    Camera* camera = MainCamera(s);
    // With the fallback of 5 the half width is 2.8125, so the sky measures 5.625 by 10.
    const float halfHeight = camera ? camera->orthographicSize : 5;
    const float halfWidth = halfHeight * kAspect;

    GameObject* sky = s.CreateObject("TitleSky");
    sky->transform()->SetPosition({0, 0, 0});
    auto* skySprite = sky->AddComponent<SpriteRenderer>();
    skySprite->size = {halfWidth * 2, halfHeight * 2};
    skySprite->styleName = "TitleSky";
    skySprite->sortingOrder = -100;

    if (!tuning) return;
    GameObject* left = s.CreateObject("RainLeftMarker");
    // The markers stand 1.2 units above the top edge, so pieces start out of sight, and 5% in from
    // the sides.
    left->transform()->SetPosition({-halfWidth * 0.95f, halfHeight + 1.2f, 0});
    GameObject* right = s.CreateObject("RainRightMarker");
    right->transform()->SetPosition({halfWidth * 0.95f, halfHeight + 1.2f, 0});

    auto* rain = s.CreateObject("SandwichRain")->AddComponent<SandwichRain>();
    for (const IngredientDesign& design : tuning->ingredients) rain->rainParts.push_back(RainPiece(design));
    rain->leftMarker = left;
    rain->rightMarker = right;
    rain->minTimeBetweenSpawns = Value(0.35f);
    rain->maxTimeBetweenSpawns = Value(0.9f);
    rain->minRotationSpeed = Value(25);
    rain->maxRotationSpeed = Value(110);
    rain->minFallSpeed = Value(1.6f);
    rain->maxFallSpeed = Value(3.2f);

    GameObject* culler = s.CreateObject("RainCuller");
    // At a half height of 5 the trigger is centred at -7 with its top at -6.5, so a piece has left
    // the view before touching it. It is three views wide, to catch pieces that drift sideways.
    culler->transform()->SetPosition({0, -halfHeight - 2, 0});
    auto* area = culler->AddComponent<BoxCollider2D>();
    area->SetSize({halfWidth * 6, 1});
    area->SetIsTrigger(true);
    culler->AddComponent<RainCuller>();
}
