#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class CloudRows;

// Colours the backdrop for where the camera is and what sky it has: high above the city the sky deepens
// towards dusk and the first stars come out; under a dark sky colour (a night theme) the stars shine, the
// moon takes the sun's place and the city and the clouds go dark. Pictures faded out entirely are
// disabled, so nothing is drawn for them.
class SkyTint : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> sky, stars, sun, moon;
    std::vector<engine::Ref<engine::SpriteRenderer>> city;
    engine::Ref<CloudRows> clouds;
    // Camera heights over which the day sky turns to dusk.
    float duskFrom = 12, duskTo = 122;
    engine::Color duskTint{0.45f, 0.42f, 0.75f, 1};
    engine::Color nightSkyTint{0.32f, 0.22f, 0.5f, 1};
    engine::Color nightCityTint{0.28f, 0.22f, 0.42f, 1};
    engine::Color duskCloudTint{0.42f, 0.36f, 0.6f, 1};

    // 0 near the ground, 1 at duskTo and above.
    float DuskAt(float cameraHeight) const;
    // 0 under a day sky, 1 under a dark one.
    static float NightOf(engine::Color skyColour);

protected:
    void LateUpdate() override;
};
