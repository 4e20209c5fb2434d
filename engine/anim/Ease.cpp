#include "engine/anim/Ease.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace engine::Ease {

namespace {

using Fn = double (*)(double);

CurvePtr Share(AnimationCurve curve) {
    return std::make_shared<const AnimationCurve>(std::move(curve));
}

// Keys at even steps with tangents from the derivative: Hermite segments reproduce cubics exactly
// and follow other smooth shapes closely. The shapes below are written so that both ends come out
// exactly 0 and 1.
CurvePtr Sampled(Fn f, Fn slope, int segments) {
    std::vector<Keyframe> keys;
    for (int i = 0; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const auto m = static_cast<float>(slope(t));
        keys.push_back({static_cast<float>(t), static_cast<float>(f(t)), m, m});
    }
    return Share(AnimationCurve(std::move(keys)));
}

constexpr double kBack = 1.70158;  // the classic 10% overshoot
constexpr double kBackInOut = kBack * 1.525;
constexpr double kPi = std::numbers::pi;

// 1 − (1−t)^p·e^(−kt)·cos(wt): oscillates about 1 with a shrinking swing and lands on it at t = 1.
double Settle(double t, double p, double k, double w) {
    return 1 - std::pow(1 - t, p) * std::exp(-k * t) * std::cos(w * t);
}
double SettleSlope(double t, double p, double k, double w) {
    const double envelope = std::exp(-k * t);
    const double a = std::pow(1 - t, p), da = -p * std::pow(1 - t, p - 1);
    return -((da - k * a) * envelope * std::cos(w * t) - a * envelope * w * std::sin(w * t));
}

}  // namespace

CurvePtr Linear() {
    static const CurvePtr curve = Share(AnimationCurve::Linear(0, 0, 1, 1));
    return curve;
}

CurvePtr In() {
    static const CurvePtr curve = Sampled([](double t) { return t * t; }, [](double t) { return 2 * t; }, 1);
    return curve;
}

CurvePtr InBack() {
    static const CurvePtr curve =
        Sampled([](double t) { return t * t * (t + kBack * (t - 1)); },
                [](double t) { return 3 * (kBack + 1) * t * t - 2 * kBack * t; }, 1);
    return curve;
}

CurvePtr InStrong() {
    static const CurvePtr curve =
        Sampled([](double t) { return t * t * t * t; }, [](double t) { return 4 * t * t * t; }, 16);
    return curve;
}

CurvePtr Out() {
    static const CurvePtr curve =
        Sampled([](double t) { return 1 - (1 - t) * (1 - t); }, [](double t) { return 2 * (1 - t); }, 1);
    return curve;
}

CurvePtr OutBack() {
    static const CurvePtr curve =
        Sampled([](double t) { return 1 + (t - 1) * (t - 1) * (t - 1 + kBack * t); },
                [](double t) { return 3 * (kBack + 1) * (t - 1) * (t - 1) + 2 * kBack * (t - 1); }, 1);
    return curve;
}

CurvePtr OutStrong() {
    static const CurvePtr curve = Sampled([](double t) { return 1 - std::pow(1 - t, 4); },
                                          [](double t) { return 4 * std::pow(1 - t, 3); }, 16);
    return curve;
}

CurvePtr InOut() {
    static const CurvePtr curve = Share(AnimationCurve::EaseInOut(0, 0, 1, 1));
    return curve;
}

CurvePtr InOutBack() {
    // Two back cubics meeting at the midpoint, so keys at 0, 0.5 and 1 reproduce them exactly.
    static const CurvePtr curve = Sampled(
        [](double t) {
            const double u = t < 0.5 ? 2 * t : 2 * t - 2;
            return t < 0.5 ? u * u * (u + kBackInOut * (u - 1)) / 2
                           : (u * u * (u + kBackInOut * (u + 1)) + 2) / 2;
        },
        [](double t) {
            const double u = t < 0.5 ? 2 * t : 2 * t - 2;
            return 3 * (kBackInOut + 1) * u * u + (t < 0.5 ? -2 : 2) * kBackInOut * u;
        },
        2);
    return curve;
}

CurvePtr InOutStrong() {
    static const CurvePtr curve =
        Sampled([](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(1 - t, 4); },
                [](double t) { return t < 0.5 ? 32 * std::pow(t, 3) : 32 * std::pow(1 - t, 3); }, 16);
    return curve;
}

CurvePtr Bounce() {
    // Four parabolas, each touching 1 where the next begins (the usual ease-out bounce). Hermite
    // reproduces a parabola exactly, so one key per touch with the slopes either side is enough.
    constexpr float d = 2.75f;
    static const CurvePtr curve = Share(AnimationCurve({
        Keyframe{0, 0, 0, 0},
        Keyframe{1 / d, 1, 5.5f, -2.75f},
        Keyframe{2 / d, 1, 2.75f, -1.375f},
        Keyframe{2.5f / d, 1, 1.375f, -0.6875f},
        Keyframe{1, 1, 0.6875f, 0.6875f},
    }));
    return curve;
}

CurvePtr Spring() {
    // One clear overshoot, a faint dip, then at rest.
    static const CurvePtr curve = Sampled([](double t) { return Settle(t, 2, 3, 2.5 * kPi); },
                                          [](double t) { return SettleSlope(t, 2, 3, 2.5 * kPi); }, 40);
    return curve;
}

CurvePtr Wobble() {
    // Several swings either side of 1 before it settles.
    static const CurvePtr curve = Sampled([](double t) { return Settle(t, 3, 2, 5 * kPi); },
                                          [](double t) { return SettleSlope(t, 3, 2, 5 * kPi); }, 40);
    return curve;
}

}  // namespace engine::Ease
