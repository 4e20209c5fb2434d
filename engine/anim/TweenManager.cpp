#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenManager::~TweenManager() {
    // Handles may outlive the manager; they must read their tweens as over.
    Clear();
    Compact();
}

TweenHandle TweenManager::Add(const Object* owner, float duration, Tween::Starter starter) {
    auto tween = std::make_shared<Tween>(owner, duration, std::move(starter));
    tweens_.push_back(tween);
    return TweenHandle(std::move(tween));
}

TweenHandle TweenManager::Value(const Object* owner, float from, float to, float duration,
                                std::function<void(float)> onUpdate) {
    return Add(owner, duration, [from, to, onUpdate = std::move(onUpdate)]() -> Tween::Applier {
        return [from, to, onUpdate](float eased) {
            if (onUpdate) onUpdate(Mathf::LerpUnclamped(from, to, eased));
        };
    });
}

TweenHandle TweenManager::Position(const Object* owner, std::function<Vector3()> get,
                                   std::function<void(Vector3)> set, Vector3 to, float duration) {
    return Add(owner, duration, [get = std::move(get), set = std::move(set), to]() -> Tween::Applier {
        const Vector3 from = get();
        return [from, to, set](float eased) { set(Vector3::Lerp(from, to, eased)); };
    });
}

TweenHandle TweenManager::Colour(const Object* owner, Color from, Color to, float duration,
                                 std::function<void(Color)> onUpdate) {
    return Add(owner, duration, [from, to, onUpdate = std::move(onUpdate)]() -> Tween::Applier {
        return [from, to, onUpdate](float eased) {
            if (onUpdate) onUpdate(Color::Lerp(from, to, eased));
        };
    });
}

void TweenManager::Tick(float gameDelta, float realDelta) {
    ++tickDepth_;
    const std::vector<std::shared_ptr<Tween>> snapshot = tweens_;
    for (const auto& tween : snapshot) tween->Advance(gameDelta, realDelta);
    if (--tickDepth_ == 0) Compact();
}

void TweenManager::Clear() {
    // Removal waits for the end of the next Tick: a callback of one of these tweens may be the caller.
    for (const auto& tween : tweens_) tween->Stop();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->IsActive(); }));
}

void TweenManager::Compact() {
    // No callback is running now, so the ended tweens can let go of what their callbacks hold.
    std::erase_if(tweens_, [](const auto& tween) {
        if (tween->IsActive()) return false;
        tween->Release();
        return true;
    });
}

}  // namespace engine
