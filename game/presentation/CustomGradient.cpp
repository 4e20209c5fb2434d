/*
 * Finds the keys around a time in one walk and blends their colours, or answers the right-hand
 * key's colour in discrete mode.
 */
#include "game/presentation/CustomGradient.h"

engine::Color CustomGradient::Evaluate(float time) const {
    if (keys.empty()) return engine::Color::white();
    // These defaults cover times outside the keys: before the first or after the last, left and
    // right end up as the same key.
    const ColourKey* left = &keys.front();
    const ColourKey* right = &keys.back();
    for (const ColourKey& key : keys) {
        if (key.time < time) left = &key;
        if (key.time > time) {
            right = &key;
            break;
        }
    }
    if (blendMode == BlendMode::Discrete) return right->colour;
    const float f = engine::Mathf::InverseLerp(left->time, right->time, time);
    const engine::Color a = left->colour, b = right->colour;
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}
