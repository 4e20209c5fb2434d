#pragma once
#include "engine/core/Behaviour.h"

// Lays its active children out in a column from the top of its rect, one every `spacing` pixels, so a
// list that gains or loses rows (such as a quest list display) stays in order.
class VerticalStack : public engine::Behaviour {
public:
    float spacing = 100;

protected:
    void LateUpdate() override;
};
