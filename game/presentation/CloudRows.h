#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

// Clouds at regular heights above the ground for as high as the tower goes, drifting slowly sideways:
// a few cloud sprites, children of this layer, are moved to the rows the camera sees. Each row's cloud
// (its picture, size, drift and place) follows from the row's number alone, so a row looks the same
// each time it comes into view.
class CloudRows : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> pool;
    std::vector<std::string> pictures;  // one is picked per row
    float firstRow = 3.0f;              // layer units
    float rowSpacing = 2.9f;
    float wrapWidth = 12;  // clouds drift across this width around the layer's centre, then come round
    engine::Vector2 size{1.9f, 0.95f};
    engine::Color tint = engine::Color::white();

protected:
    void LateUpdate() override;
};
