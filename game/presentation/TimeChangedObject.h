#pragma once
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
struct ColorGradient;
}  // namespace engine

// The floating bubble that announces a gain or loss of time: it rises, sways more the higher it gets,
// fades out over the second half of its rise and removes itself.
class TimeChangedObject : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> objectImage;  // optional: without it only the text fades
    engine::Ref<engine::TextLabel> changeText;        // in world space, over the bubble
    std::shared_ptr<engine::ColorGradient> positiveColorGradient;
    std::shared_ptr<engine::ColorGradient> negativeColorGradient;
    float y_offsetRange = 10;
    float delay = 0.3f;
    float y_duration = 0.3f;
    engine::Ease::CurvePtr y_curve;
    float x_motionRange = 5;
    float x_motionTimeMod = 2;
    engine::Ease::CurvePtr colorCurve;
    engine::DesignerEvent<> endEvent;

    // Called once by the timer, right after the bubble is instantiated.
    void UpdateObject(float timeChange);

    // Seconds gained (positive) or lost (negative) that this bubble announces.
    float timeChange() const { return timeChange_; }

private:
    void TweenCompletionEvent();
    void TextAlpha(float value);
    void TextMovement(float value);

    float x_startPoint = 0;
    bool finalTween = false;
    engine::TweenHandle _current;  // the rise
    float timeChange_ = 0;
};
