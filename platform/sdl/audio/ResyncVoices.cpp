#include "platform/sdl/audio/ResyncVoices.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {
// Clip frames between two playheads; round the loop for a looping clip.
double Distance(const MixVoice& a, const MixVoice& b) {
    const double length = static_cast<double>(a.clip->frameCount());
    const double d = std::abs(std::min(a.position, length) - std::min(b.position, length));
    return a.loop ? std::min(d, length - d) : d;
}
}  // namespace

std::vector<MixVoice> ResyncVoices(const std::vector<MixVoice>& playing, std::vector<MixVoice> wanted,
                                   int outputRate, float frameSeconds) {
    std::vector<bool> taken(playing.size(), false);
    for (MixVoice& w : wanted) {
        const double framesPerSecond = w.step * outputRate;  // clip frames the playhead moves in a second
        const double drift = std::max(kResyncDriftSeconds * framesPerSecond, 1.0);
        const bool startedThisFrame = w.position <= frameSeconds * framesPerSecond + 1e-6;
        size_t best = playing.size();
        double bestDistance = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < playing.size(); ++i) {
            const MixVoice& p = playing[i];
            if (taken[i] || p.clip != w.clip || !(p.source == w.source) || p.oneShot != w.oneShot) continue;
            // A sound just started is never the one that just ended, however short the clip.
            if (p.finished && startedThisFrame) continue;
            const double d = Distance(p, w);
            if (d <= drift && d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (best < playing.size()) {
            taken[best] = true;
            w.position = playing[best].position;
            w.finished = playing[best].finished;
            w.appliedGain = playing[best].appliedGain;
        } else if (startedThisFrame) {
            w.position = 0;
        }
    }
    return wanted;
}

}  // namespace platform
