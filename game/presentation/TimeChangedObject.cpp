/*
 * UpdateObject fills in the text and starts a rise tween, and each step of that tween moves the
 * bubble through TextMovement. The first step past the middle of the rise calls
 * TweenCompletionEvent, which fades image and text side by side. The end of the text fade destroys
 * the whole object, so the bubble needs no outside clean-up.
 */
#include "game/presentation/TimeChangedObject.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"

namespace {
// The "##" format: a whole number with no leading zeros, so nothing at all for an amount under a half.
std::string WholeDigits(float amount) {
    // Halves round away from zero: 2.5 gives "3" and 0.4 gives an empty string.
    const long whole = std::lround(amount);
    return whole == 0 ? std::string() : std::to_string(whole);
}
}  // namespace

void TimeChangedObject::UpdateObject(float timeChange) {
    timeChange_ = timeChange;
    const bool gain = timeChange >= 0;
    if (changeText) {
        // The sign is written here and the digits come from the absolute value, so -2.6 reads "-
        // 3".
        changeText->text = std::string(gain ? "<b>+</b> " : "<b>-</b> ") + WholeDigits(std::fabs(timeChange));
        changeText->colorGradientPreset = gain ? positiveColorGradient : negativeColorGradient;
    }

    const engine::Vector3 at = transform()->position();
    x_startPoint = at.x;
    _current = engine::Engine::Current()
                   .tweens()
                   .Value(this, at.y, at.y + y_offsetRange, y_duration, [this](float y) { TextMovement(y); })
                   .SetDelay(delay)
                   .SetEase(y_curve);
}

void TimeChangedObject::TextMovement(float value) {
    const float risen = _current.CompletedFraction();
    // finalTween lets this through once; without it every later step would start another fade.
    if (!finalTween && risen > 0.5f) {
        TweenCompletionEvent();
        finalTween = true;
    }
    // The sway is scaled by the risen fraction, so the bubble starts exactly at x_startPoint.
    const float x = x_startPoint +
                    std::sin(x_startPoint * engine::Time::time() * x_motionTimeMod) * x_motionRange * risen;
    transform()->SetPosition({x, value, transform()->position().z});
}

void TimeChangedObject::TweenCompletionEvent() {
    endEvent.Invoke();
    engine::TweenManager& tweens = engine::Engine::Current().tweens();
    // Half the rise is left at this point, so a 0.3 s rise gets a 0.15 s fade.
    const float fadeDuration = y_duration * 0.5f;

    if (objectImage) {
        engine::SpriteRenderer* image = objectImage.get();
        engine::Color faded = image->color;
        faded.a = 0;
        tweens.Colour(image, image->color, faded, fadeDuration, [image](engine::Color c) { image->color = c; })
            .SetEase(colorCurve);
    }

    tweens.Value(this, 1, 0, fadeDuration, [this](float a) { TextAlpha(a); })
        .SetEase(colorCurve)
        .SetOnComplete([this] { engine::Destroy(gameObject()); });
}

void TimeChangedObject::TextAlpha(float value) {
    if (changeText) changeText->SetAlpha(value);
}
