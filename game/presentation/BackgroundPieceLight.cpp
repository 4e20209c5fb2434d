/*
 * Records each picture's colour in Awake and computes every tint from that record, so repeated
 * calls do not darken the pictures further.
 */
#include "game/presentation/BackgroundPieceLight.h"

#include "engine/core/GameObject.h"

void BackgroundPieceLight::Awake() {
    for (engine::SpriteRenderer* sprite : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        lit_.push_back({sprite, sprite->color});
}

void BackgroundPieceLight::SetColour(engine::Color colour) {
    colour_ = colour;
    // At influence 0.5, a red of 0.4 becomes 0.7.
    const engine::Color tint = engine::Color::Lerp(engine::Color::white(), colour, influence);
    for (const Lit& l : lit_)
        if (l.sprite)
            l.sprite->color = {l.authored.r * tint.r, l.authored.g * tint.g, l.authored.b * tint.b,
                               l.authored.a * tint.a};
}
