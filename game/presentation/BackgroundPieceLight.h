#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

// The light a background piece is lit by. The engine's 2D lights reach the whole scene (the sandwich
// included), so a piece's light is a tint of the piece's own pictures: the layered background gives it
// the sky colour, and every picture under the piece takes that colour times its own.
class BackgroundPieceLight final : public engine::Behaviour {
public:
    // How far the light's colour tints the pictures: 0 leaves them as drawn, 1 multiplies by the colour.
    float influence = 1;

    // Each picture's colour as authored, before any light.
    void SetColour(engine::Color colour);
    engine::Color colour() const { return colour_; }

protected:
    void Awake() override;

private:
    struct Lit {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color authored;
    };
    std::vector<Lit> lit_;
    engine::Color colour_ = engine::Color::white();
};
