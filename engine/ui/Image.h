#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// A picture on the UI, drawn over its object's rect. As a raycast target it catches touches, which then
// go to the widget it belongs to (the nearest one at or above it), or nowhere.
class Image final : public Behaviour {
public:
    std::string picture;  // the sprite or texture's name; empty draws a plain rect of the colour
    Color color = Color::white();
    bool raycastTarget = true;
    bool preserveAspect = false;

    // The drawn part, 0..1 (a radial or bar fill for timers and progress).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

private:
    float fillAmount_ = 1;
};

}  // namespace engine
