#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/storage/DesignerObject.h"
#include "game/stacking/SandwichStackPart.h"

// One ingredient as the designer describes it: its kind, its outline and its physics.
struct IngredientDesign {
    std::string name;
    SandwichStackPart::IngredientType type = SandwichStackPart::IngredientType::None;
    bool startPart = false;
    std::string outline = "box";  // box, roundedBox or ellipse
    float width = 1.5f, height = 0.3f, corner = 0;
    float mass = 1, landedMass = 5, friction = 0.9f;
    float angularDrag = 2;  // keeps a hard landing from setting a part spinning
    std::string picture;    // the picture's name; empty: the ingredient's own name
};

// One ingredient entry of a designer file; nullopt, with an error naming the file and the field, when it
// cannot be used. "type" is one of the eight kinds, or "None" for a part no ingredient quest counts.
std::optional<IngredientDesign> ReadIngredientDesign(const engine::DesignerObject& entry);

// The stacking scene's designer values (content/data/stacking.json).
struct StackingTuning {
    float respawnDelay = 0.9f;
    float dropForce = 1.0f;
    float heightAboveStack = 4.0f;
    std::vector<engine::AnimationCurve> motionCurves;
    engine::AnimationCurve partSpeedCurve = engine::AnimationCurve::Constant(0, 1, 1);
    engine::AnimationCurve speedIncreaseOverTime = engine::AnimationCurve::Constant(0, 1, 1);

    float startingGrace = 3, initialTime = 30, missPenalty = 5, stackBonus = 1.8f, maxTime = 45;
    float missedGraceTime = 1;

    int activeRigidbodyCount = 5;
    float plateWidth = 2.9f, plateHeight = 0.24f, plateY = 0;
    float cullerY = -9, cullerWidth = 80, cullerHeight = 2;

    float orthographicSize = 6, followOffsetY = -2.6f;
    engine::Vector2 damping{0.6f, 0.7f};
    float shakeAmount = 1.4f, shakeLength = 0.2f;
    engine::Vector2 noisePositionAmplitude{0.09f, 0.07f};
    float noiseRollAmplitude = 0.6f, noiseFrequency = 9;
    float endRestY = 2.5f;

    std::vector<IngredientDesign> ingredients;

    // Reads the file over the built-in values. A missing or broken file, or a broken entry, is logged and
    // leaves the built-in values (one swinging curve and a plain bread slice) so the game stays playable.
    // Every value must be of its kind and within a range the game can play with; one that is not is
    // refused with an error naming the file and the field, and its built-in value stays.
    static StackingTuning Load(const std::filesystem::path& file);
};
