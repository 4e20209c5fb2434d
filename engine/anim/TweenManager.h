#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"

namespace engine {

// Owns the running tweens and moves them on once a frame. Callbacks may start, stop or finish any
// tween, themselves included, during Tick: it walks a snapshot, and tweens that ended are removed
// at the end of a Tick, when none of their callbacks can be running. Tweens started during a Tick
// take their first step on the next one.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Every tween names its owner first: it dies with that object (see Tween). Pass null only for a tween
    // that touches nothing that can be destroyed.
    TweenHandle Value(const Object* owner, float from, float to, float duration, std::function<void(float)> onUpdate);
    // The start position is read when the tween starts, after its delay.
    TweenHandle Position(const Object* owner, std::function<Vector3()> get, std::function<void(Vector3)> set,
                         Vector3 to, float duration);
    TweenHandle Colour(const Object* owner, Color from, Color to, float duration, std::function<void(Color)> onUpdate);

    void Tick(float gameDelta, float realDelta);
    // Drops every tween without a callback.
    void Clear();
    size_t ActiveCount() const;

private:
    TweenHandle Add(const Object* owner, float duration, Tween::Starter starter);
    void Compact();

    std::vector<std::shared_ptr<Tween>> tweens_;
    int tickDepth_ = 0;
};

}  // namespace engine
