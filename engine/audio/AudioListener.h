#pragma once
#include <cstdint>

namespace engine {

// What the player hears of the game as a whole. Anything that covers the game with a sound of its own (a
// full-screen video) holds a Duck while it shows: every source is then held at the lowest level any duck
// asks for, except sources marked ignoreListenerDuck (the cover's own sound). Main thread only.
class AudioListener {
public:
    // Move-only; the game's sound comes back when the last duck is released or destroyed.
    class Duck {
    public:
        Duck() = default;
        ~Duck() { Release(); }
        Duck(Duck&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Duck& operator=(Duck&& other) noexcept;
        Duck(const Duck&) = delete;
        Duck& operator=(const Duck&) = delete;

        void Release();
        bool held() const { return id_ != 0; }

    private:
        friend class AudioListener;
        explicit Duck(uint64_t id) : id_(id) {}
        uint64_t id_ = 0;
    };

    // `level` is the gain the game keeps while ducked: 0 (the default) is silence. Out of [0, 1] it is
    // clamped; NaN is silence.
    [[nodiscard]] static Duck DuckGameSound(float level = 0);
    // The lowest level of the ducks held; 1 when none is.
    static float Gain();
};

}  // namespace engine
