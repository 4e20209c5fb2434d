#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

// Shows the coins the game has paid so far ("+12": the score's coins and the height's) while its object
// is shown. It lives on the end panel, which can show before the end's coins are paid (when the camera
// has no way to travel down), so it follows them.
class CoinsEarnedText : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> text;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show(int32_t coins);

    int32_t shown = 0;
};
