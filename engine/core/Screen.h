#pragma once

namespace engine {

// The size of the game's drawing area in pixels (portrait 540×960 unless a back end says otherwise).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace engine
