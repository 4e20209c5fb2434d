#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "game/rules/ModifiersManager.h"

// Everything needed to play a headless run again: its settings and every touch with its frame.
struct InputRecording {
    struct Entry {
        uint64_t frame;
        engine::Touch touch;
    };
    uint64_t seed = 0;
    int games = 1;
    float maxGameSeconds = 900;
    // Switched on before every game: a replay must play under the rules it was recorded with.
    std::vector<GameplayModifiers> modifiers;
    // The launch date the run believed (UTC ticks): it decides which seasonal parts can come, so a replay
    // plays on it. Absent in recordings made before it was kept.
    std::optional<int64_t> launchDateTicks;
    std::vector<Entry> touches;

    bool Save(const std::string& path) const;
    // The file's text: Parse gives back this recording, bit for bit.
    std::string ToText() const;
    // nullopt, with a reason in `error`, when the file is missing or malformed.
    static std::optional<InputRecording> Load(const std::string& path, std::string& error);
    // The text of a recording file; `name` goes before the line number in `error`. Every line must be
    // exactly as Save writes it: a missing, extra, out-of-range or repeated field refuses the whole text.
    static std::optional<InputRecording> Parse(std::string_view text, const std::string& name, std::string& error);
};

// Passes another source's input through and notes every touch it gave.
// Frames are counted from the start of the run, not read from the engine: each game of a run may have an
// engine (and a frame counter) of its own.
class RecordingInput final : public engine::InputSource {
public:
    // `framesBefore`: frames the run had played before this source took over.
    RecordingInput(engine::InputSource& inner, InputRecording& out, uint64_t framesBefore = 0)
        : inner_(inner), out_(out), frame_(framesBefore) {}
    void Poll(engine::InputFrame& frame) override;

private:
    engine::InputSource& inner_;
    InputRecording& out_;
    uint64_t frame_;
};

// Gives back the touches of a recording at their frames.
class ReplayInput final : public engine::InputSource {
public:
    explicit ReplayInput(const InputRecording& recording) : recording_(recording) {}
    void Poll(engine::InputFrame& frame) override;

private:
    const InputRecording& recording_;
    size_t next_ = 0;
    uint64_t frame_ = 0;
};
