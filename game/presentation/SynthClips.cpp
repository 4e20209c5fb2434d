#include "game/presentation/SynthClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using engine::AudioClip;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SynthClips::kSampleRate;

// The clips' own white noise (xorshift32), seeded per clip so each sound is the same whatever was made first.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    // Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
    }

private:
    uint32_t state_;
};

size_t Frames(double seconds) {
    return static_cast<size_t>(seconds * kRate + 0.5);
}

double Seconds(size_t frame) {
    return static_cast<double>(frame) / kRate;
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : samples) s *= peak / loudest;
}

// Ends the clip on silence, so stopping it never clicks.
void FadeOut(std::vector<float>& samples, double seconds) {
    const size_t n = std::min(Frames(seconds), samples.size());
    for (size_t i = 0; i < n; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

std::shared_ptr<const AudioClip> Clip(std::string name, std::vector<float> samples) {
    return AudioClip::FromSamples(std::move(name), SynthClips::kSampleRate, 1, std::move(samples));
}

float Attack(double t, double seconds) {
    return static_cast<float>(std::min(1.0, t / seconds));
}

// Waves over one period, phase in [0, 1); both start at 0 so a note's first sample is silent.
float Triangle(double phase) {
    if (phase < 0.25) return static_cast<float>(4 * phase);
    if (phase < 0.75) return static_cast<float>(2 - 4 * phase);
    return static_cast<float>(4 * phase - 4);
}

// A square with its corners rounded off: the cheer of a chiptune without its harsh edges.
float SoftSquare(double phase) {
    static const double norm = std::tanh(3.0);
    return static_cast<float>(std::tanh(3 * std::sin(2 * kPi * phase)) / norm);
}

float MidiToHz(int note) {
    return 440.f * std::pow(2.f, static_cast<float>(note - 69) / 12.f);
}

// Adds into a loop at `start` seconds; whatever runs past the end comes round to the beginning, which is what
// makes the loop seamless.
void AddToLoop(std::vector<float>& loop, double start, size_t index, float value) {
    loop[(Frames(start) + index) % loop.size()] += value;
}

struct Note {
    double start;   // seconds into the loop
    double length;  // held for, before the release
    float hz;
    float amplitude;
    float (*wave)(double phase);
    double decay;  // seconds for the held level to sink towards 60%
};

void AddNote(std::vector<float>& loop, const Note& note) {
    constexpr double kRelease = 0.04;
    const size_t frames = Frames(note.length + kRelease);
    for (size_t k = 0; k < frames; ++k) {
        const double t = Seconds(k);
        const double release = t < note.length ? 1 : std::max(0.0, 1 - (t - note.length) / kRelease);
        const double level = 0.6 + 0.4 * std::exp(-t / note.decay);
        const double phase = std::fmod(note.hz * t, 1.0);
        AddToLoop(loop, note.start, k,
                  note.amplitude * Attack(t, 0.005) * static_cast<float>(release * level) * note.wave(phase));
    }
}

void AddHat(std::vector<float>& loop, double start, Noise& noise) {
    float low = 0;
    const size_t frames = Frames(0.06);
    for (size_t k = 0; k < frames; ++k) {
        const double t = Seconds(k);
        const float x = noise.Next();
        low += 0.3f * (x - low);  // what the low-pass keeps is taken away: a bright, high-passed hiss
        AddToLoop(loop, start, k,
                  0.06f * Attack(t, 0.001) * static_cast<float>(std::exp(-t / 0.012)) * (x - low));
    }
}

// A part meeting the stack: a sine falling from `restHz + dropHz` to `restHz` and a puff of low-passed noise.
struct Knock {
    const char* name;
    uint32_t seed;
    double seconds;
    double restHz, dropHz, dropSeconds;
    double bodySeconds;  // the sine's decay
    float noiseCut;      // of the one-pole low-pass: smaller is darker
    double puff, puffSeconds, attackSeconds;
    float peak;
};

std::shared_ptr<const AudioClip> MakeKnock(const Knock& k) {
    std::vector<float> s(Frames(k.seconds));
    Noise noise(k.seed);
    double phase = 0;
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        const double hz = k.restHz + k.dropHz * std::exp(-t / k.dropSeconds);
        phase = std::fmod(phase + hz / kRate, 1.0);
        const double body = std::sin(2 * kPi * phase) * std::exp(-t / k.bodySeconds);
        low += k.noiseCut * (noise.Next() - low);
        const double puff = low * k.puff * std::exp(-t / k.puffSeconds);
        s[i] = Attack(t, k.attackSeconds) * static_cast<float>(body + puff);
    }
    Normalize(s, k.peak);
    FadeOut(s, 0.01);
    return Clip(k.name, std::move(s));
}
}  // namespace

std::shared_ptr<const AudioClip> SynthClips::LandingThump() {
    // The noise low-passed at about 1 kHz: a soft puff rather than a hiss.
    return MakeKnock({"LandingThump", 0x51A7u, 0.25, 50, 110, 0.035, 0.06, 0.15f, 0.6, 0.015, 0.002, 0.9f});
}

std::shared_ptr<const AudioClip> SynthClips::LandingPat() {
    return MakeKnock({"LandingPat", 0x9A71u, 0.16, 90, 180, 0.02, 0.035, 0.25f, 0.5, 0.008, 0.001, 0.8f});
}

std::shared_ptr<const AudioClip> SynthClips::MissWhoosh() {
    constexpr double kLength = 0.45;
    std::vector<float> s(Frames(kLength));
    Noise noise(0x3BE5u);
    // A state-variable filter, band-pass output; wide (damping 0.9) so it breathes rather than whistles.
    double low = 0, band = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double u = Seconds(i) / kLength;
        const double hz = 2200 * std::pow(300.0 / 2200.0, u);
        const double f = 2 * std::sin(kPi * hz / kRate);
        low += f * band;
        const double high = noise.Next() - low - 0.9 * band;
        band += f * high;
        const double swell = std::sin(kPi * u);
        s[i] = static_cast<float>(band * swell * swell);
    }
    Normalize(s, 0.7f);
    return Clip("MissWhoosh", std::move(s));
}

std::shared_ptr<const AudioClip> SynthClips::UiClick() {
    std::vector<float> s(Frames(0.03));
    Noise noise(0xC11Cu);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        const double tone = 0.85 * std::sin(2 * kPi * 2000 * t) + 0.15 * noise.Next();
        s[i] = Attack(t, 0.0005) * static_cast<float>(tone * std::exp(-t / 0.004));
    }
    Normalize(s, 0.6f);
    FadeOut(s, 0.005);
    return Clip("UiClick", std::move(s));
}

std::shared_ptr<const AudioClip> SynthClips::UiTap() {
    std::vector<float> s(Frames(0.04));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        const double tone = std::sin(2 * kPi * 1250 * t) + 0.3 * std::sin(2 * kPi * 2500 * t);
        s[i] = Attack(t, 0.001) * static_cast<float>(tone * std::exp(-t / 0.007));
    }
    Normalize(s, 0.55f);
    FadeOut(s, 0.008);
    return Clip("UiTap", std::move(s));
}

std::shared_ptr<const AudioClip> SynthClips::PowerupRise() {
    constexpr double kLength = 0.55;
    std::vector<float> s(Frames(kLength));
    double phase = 0, sparkle = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        const double u = t / kLength;
        const double hz = 330 * std::pow(4.0, u);  // two octaves up
        phase = std::fmod(phase + hz / kRate, 1.0);
        sparkle = std::fmod(sparkle + 3 * hz / kRate, 1.0);
        const double tremolo = 0.75 + 0.25 * std::sin(2 * kPi * 18 * t);
        const double swell = std::sin(kPi * std::min(1.0, u * 1.1));
        s[i] = Attack(t, 0.004) *
               static_cast<float>((SoftSquare(phase) * 0.6 + 0.25 * std::sin(2 * kPi * sparkle)) * tremolo *
                                  swell);
    }
    Normalize(s, 0.6f);
    FadeOut(s, 0.04);
    return Clip("PowerupRise", std::move(s));
}

std::shared_ptr<const AudioClip> SynthClips::PurchaseChime() {
    std::vector<float> s(Frames(0.75));
    Noise noise(0xCA54u);
    float low = 0;
    for (size_t i = 0; i < Frames(0.05); ++i) {  // the drawer's clack
        const double t = Seconds(i);
        low += 0.4f * (noise.Next() - low);
        s[i] += 0.8f * Attack(t, 0.0005) * low * static_cast<float>(std::exp(-t / 0.01));
    }
    auto bell = [&s](double start, double hz, double decay) {
        for (size_t i = Frames(start); i < s.size(); ++i) {
            const double t = Seconds(i) - start;
            const double phase = 2 * kPi * hz * t;
            const double partials =
                std::sin(phase) + 0.4 * std::sin(2.76 * phase) + 0.2 * std::sin(5.4 * phase);
            s[i] += 0.6f * Attack(t, 0.002) * static_cast<float>(partials * std::exp(-t / decay));
        }
    };
    bell(0.04, 1046.5, 0.18);  // C6
    bell(0.12, 1568.0, 0.3);   // G6
    Normalize(s, 0.7f);
    FadeOut(s, 0.05);
    return Clip("PurchaseChime", std::move(s));
}

std::shared_ptr<const AudioClip> SynthClips::CoinsJingle() {
    std::vector<float> s(Frames(0.42));
    constexpr std::array<int, 3> kNotes = {83, 88, 95};  // B5, E6, B6
    for (size_t n = 0; n < kNotes.size(); ++n) {
        const double start = 0.07 * static_cast<double>(n);
        const double hz = MidiToHz(kNotes[n]);
        for (size_t i = Frames(start); i < s.size(); ++i) {
            const double t = Seconds(i) - start;
            s[i] += Attack(t, 0.001) *
                    static_cast<float>(SoftSquare(std::fmod(hz * t, 1.0)) * std::exp(-t / 0.06));
        }
    }
    Normalize(s, 0.55f);
    FadeOut(s, 0.03);
    return Clip("CoinsJingle", std::move(s));
}

std::shared_ptr<const AudioClip> SynthClips::BonusChime() {
    std::vector<float> s(Frames(0.6));
    auto bell = [&s](double start, double hz, double decay) {
        for (size_t i = Frames(start); i < s.size(); ++i) {
            const double t = Seconds(i) - start;
            const double phase = 2 * kPi * hz * t;
            const double partials = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
            s[i] += Attack(t, 0.002) * static_cast<float>(partials * std::exp(-t / decay));
        }
    };
    bell(0, 987.77, 0.12);     // B5
    bell(0.08, 1318.51, 0.2);  // E6
    Normalize(s, 0.7f);
    FadeOut(s, 0.03);
    return Clip("BonusChime", std::move(s));
}

std::shared_ptr<const AudioClip> SynthClips::MusicLoop() {
    constexpr double kBeat = 0.5;  // 120 beats a minute
    constexpr double kEighth = kBeat / 2;
    // C, A minor, F, G: a bar each, arpeggiated; a run down from G leads back to the top. -1 rests.
    constexpr std::array<int, 32> kMelody = {
        72, 76, 79, 76, 84, -1, 79, -1,  //
        69, 72, 76, 72, 81, -1, 76, -1,  //
        65, 69, 72, 69, 77, -1, 72, -1,  //
        67, 71, 74, 71, 79, 77, 76, 74,
    };
    // Root and fifth on the beats.
    constexpr std::array<int, 16> kBass = {36, 43, 36, 43, 45, 40, 45, 40, 41, 48, 41, 48, 43, 50, 43, 50};

    std::vector<float> loop(Frames(kBeat * kBass.size()));
    for (size_t i = 0; i < kMelody.size(); ++i)
        if (kMelody[i] >= 0)
            AddNote(loop, {static_cast<double>(i) * kEighth, kEighth * 0.8, MidiToHz(kMelody[i]), 0.22f,
                           SoftSquare, 0.08});
    for (size_t i = 0; i < kBass.size(); ++i)
        AddNote(loop,
                {static_cast<double>(i) * kBeat, kBeat * 0.85, MidiToHz(kBass[i]), 0.35f, Triangle, 0.3});
    Noise noise(0x4A75u);
    for (size_t i = 1; i < kMelody.size(); i += 2) AddHat(loop, static_cast<double>(i) * kEighth, noise);
    Normalize(loop, 0.45f);
    return Clip("MusicLoop", std::move(loop));
}

std::shared_ptr<const AudioClip> SynthClips::TitleMusic() {
    constexpr double kBeat = 60.0 / 96;
    // F, C, D minor, B flat: a bar each as soft held chords, a slow tune above. -1 rests.
    constexpr std::array<std::array<int, 3>, 4> kChords = {
        {{53, 57, 60}, {48, 52, 55}, {50, 53, 57}, {46, 50, 53}}};
    constexpr std::array<int, 16> kTune = {72, -1, 69, 72, 71, -1, 67, -1, 69, 72, 74, 72, 70, -1, 69, 67};
    std::vector<float> loop(Frames(kBeat * kTune.size()));
    for (size_t bar = 0; bar < kChords.size(); ++bar)
        for (int note : kChords[bar])
            AddNote(loop, {static_cast<double>(bar) * 4 * kBeat, 4 * kBeat * 0.95, MidiToHz(note), 0.12f,
                           Triangle, 1.2});
    for (size_t i = 0; i < kTune.size(); ++i)
        if (kTune[i] >= 0)
            AddNote(loop,
                    {static_cast<double>(i) * kBeat, kBeat * 0.9, MidiToHz(kTune[i]), 0.2f, Triangle, 0.25});
    Normalize(loop, 0.4f);
    return Clip("TitleMusic", std::move(loop));
}

std::shared_ptr<const AudioClip> SynthClips::AmbientTown() {
    constexpr double kLength = 6;
    const size_t n = Frames(kLength), fade = Frames(0.25);
    // A low-passed rumble, made a little longer than the loop: the extra tail is faded into the head, so the
    // end runs on into the start without a seam.
    std::vector<float> rumble(n + fade);
    Noise noise(0x70A1u);
    float low = 0, lower = 0;
    for (size_t i = 0; i < Frames(0.5); ++i) {  // lets the filters settle before anything is kept
        low += 0.02f * (noise.Next() - low);
        lower += 0.05f * (low - lower);
    }
    for (size_t i = 0; i < rumble.size(); ++i) {
        low += 0.02f * (noise.Next() - low);
        lower += 0.05f * (low - lower);
        const double t = Seconds(i);
        const double swell = 0.75 + 0.25 * std::sin(2 * kPi * t / kLength);
        rumble[i] = static_cast<float>(lower * swell * (1 + 0.15 * std::sin(2 * kPi * 55 * t)));
    }
    std::vector<float> loop(rumble.begin(), rumble.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        loop[i] = rumble[i] * w + rumble[n + i] * (1 - w);
    }
    Normalize(loop, 0.35f);
    return Clip("AmbientTown", std::move(loop));
}

std::shared_ptr<const AudioClip> SynthClips::AmbientBirds() {
    constexpr double kLength = 7;
    std::vector<float> loop(Frames(kLength));
    struct Chirp {
        double start, length, fromHz, toHz;
    };
    // Two birds: one with quick falling chirps in pairs, one with a rising trill.
    constexpr std::array<Chirp, 10> kChirps = {{{0.3, 0.07, 4200, 3100},
                                                {0.42, 0.07, 4300, 3000},
                                                {1.6, 0.35, 2600, 3400},
                                                {2.9, 0.06, 4500, 3300},
                                                {3.02, 0.06, 4400, 3200},
                                                {3.14, 0.08, 4600, 3000},
                                                {4.4, 0.3, 2500, 3300},
                                                {5.5, 0.07, 4100, 3000},
                                                {5.62, 0.07, 4200, 3100},
                                                {6.7, 0.09, 3900, 2900}}};
    for (const Chirp& c : kChirps) {
        double phase = 0;
        const size_t frames = Frames(c.length);
        for (size_t k = 0; k < frames; ++k) {
            const double u = static_cast<double>(k) / static_cast<double>(frames);
            const double trill = c.length > 0.2 ? 0.5 + 0.5 * std::sin(2 * kPi * 28 * Seconds(k)) : 1;
            phase = std::fmod(phase + (c.fromHz + (c.toHz - c.fromHz) * u) / kRate, 1.0);
            const double envelope = std::sin(kPi * u);
            AddToLoop(loop, c.start, k, static_cast<float>(std::sin(2 * kPi * phase) * envelope * trill));
        }
    }
    Normalize(loop, 0.5f);
    return Clip("AmbientBirds", std::move(loop));
}
