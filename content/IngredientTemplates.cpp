/*
 * Turns ingredient designs into templates for stackable parts, and supplies the crumbs template
 * for landings. One outline serves both the collider and the sprite, so a part touches its
 * neighbours where it is drawn. The crumbs are a particle system of their own, and each part only
 * carries an anchor for where landing particles belong.
 */
#include "content/IngredientTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vector2;

// The points lie around the centre and run counter-clockwise from the lower left, four for a box
// and eight for the other shapes. An unknown outline name, or a rounded box without a positive
// corner, gives the plain box.
std::vector<Vector2> IngredientOutline(const IngredientDesign& design) {
    const float hw = design.width / 2, hh = design.height / 2;
    if (design.outline == "ellipse") {
        // A slice seen edge on: flat where it rests and where the next part rests on it, round at the sides.
        return {{-0.72f * hw, -hh}, {0.72f * hw, -hh}, {hw, -0.4f * hh}, {hw, 0.4f * hh},
                {0.72f * hw, hh},   {-0.72f * hw, hh}, {-hw, 0.4f * hh}, {-hw, -0.4f * hh}};
    }
    if (design.outline == "roundedBox" && design.corner > 0) {
        // The cut is held to half the shorter side, or the points would pass each other. With
        // width 2, height 0.5 and corner 0.4, c becomes 0.25.
        const float c = std::min(design.corner, std::min(hw, hh));
        // Corners cut at 45 degrees: the nearest an eight-cornered polygon gets to rounded corners.
        return {{-hw + c, -hh}, {hw - c, -hh}, {hw, -hh + c}, {hw, hh - c},
                {hw - c, hh},   {-hw + c, hh}, {-hw, hh - c}, {-hw, -hh + c}};
    }
    return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
}

engine::ParticleSystem::Settings LandingCrumbsSettings() {
    engine::ParticleSystem::Settings s;
    s.playOnAwake = false;
    s.loop = false;
    s.duration = 0.4f;
    // No steady emission and no start on awake: the crumbs come as a single burst of 14 when the
    // system is played. The limit of 40 leaves room for two whole bursts at once.
    s.emissionRate = 0;
    s.burstCount = 14;
    s.startLifetime = {0.35f, 0.7f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.05f, 0.12f};
    s.coneAngle = 70;
    s.radius = 0.5f;
    // In world space, crumbs already thrown do not follow the object if it moves.
    s.simulationSpace = engine::ParticleSimulationSpace::World;
    s.gravityModifier = 0.6f;
    s.maxParticles = 40;
    s.startColor = engine::Color(0.96f, 0.86f, 0.62f, 1);
    return s;
}

engine::Template MakeLandingCrumbsTemplate() {
    return engine::Template("LandingCrumbs", [](engine::GameObject& root) {
        root.AddComponent<engine::ParticleSystem>()->settings = LandingCrumbsSettings();
    });
}

SandwichStackPartTemplate MakeIngredientTemplate(const IngredientDesign& design) {
    // The design is captured by value because the builder runs when a part is made, which may be
    // after the caller's design is gone.
    return SandwichStackPartTemplate(design.name, design.startPart, [design](engine::GameObject& root, SandwichStackPart& part) {
        root.tag = "SandwichPart";
        part.ingredientType = design.type;
        part.landedMass = design.landedMass;
        const auto outline = IngredientOutline(design);

        auto* body = root.AddComponent<engine::Rigidbody2D>();
        // The body starts with the falling mass; the landed mass is only stored on the part here.
        body->SetMass(design.mass);
        body->SetAngularDrag(design.angularDrag);
        auto* collider = root.AddComponent<engine::PolygonCollider2D>();
        collider->SetPoints(outline);
        collider->SetFriction(design.friction);
        collider->SetBounciness(0);

        auto* sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite->shape = engine::SpriteShape::Polygon;
        sprite->points = outline;
        sprite->size = {design.width, design.height};
        // A design without a picture of its own is drawn under its name.
        sprite->styleName = design.picture.empty() ? design.name : design.picture;

        engine::GameObject* particlesAnchor = engine::NewGameObject("LandedParticles", root.transform());
        // Puts the anchor on the underside: a part 0.5 high gets it at y = -0.25.
        particlesAnchor->transform()->SetLocalPosition({0, -design.height / 2, 0});
        part.landedParticlePosition = particlesAnchor->transform();
    });
}
