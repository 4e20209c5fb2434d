#pragma once
#include <vector>

#include "content/StackingTuning.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "game/stacking/SandwichStackPartTemplate.h"

// The outline of an ingredient in its local space, centred on the origin: at most eight corners and convex,
// so the collider is one Box2D polygon and the drawing matches it exactly.
std::vector<engine::Vector2> IngredientOutline(const IngredientDesign& design);

// A part template for the spawner: a tagged dynamic body with the outline as collider and sprite.
SandwichStackPartTemplate MakeIngredientTemplate(const IngredientDesign& design);

// The crumbs that burst from a part when it lands (a theme's landing particles start from these settings).
engine::ParticleSystem::Settings LandingCrumbsSettings();
engine::Template MakeLandingCrumbsTemplate();
